// The viewer's bind source and its links to labels and the text box.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls/TBindSourceDB.h"

#include "ui/controls/TMemo.h"

#include "app/TApplication.h"
#include "store/TFDQuery.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// ---------------------------------------------------------------- source

TBindSourceDB::TBindSourceDB(QObject* parent) : QObject(parent), v_dataSource(new TDataSource(this)) {
    v_link.Follow(v_dataSource, this, {&TDataSource::StateChange, &TDataSource::DataChange},
                  [this] { emit Changed(); });
}

void TBindSourceDB::SetDataSet(TFDQuery* dataSet) {
    v_dataSource->SetDataSet(dataSet);
}

bool TBindSourceDB::Active() const {
    return v_dataSource->Active();
}

bool TBindSourceDB::HasCurrentRow() const {
    return Active() && DataSet()->RecNo() >= 0;
}

QString TBindSourceDB::FieldText(const QString& fieldName) const {
    if (!HasCurrentRow())
        return {};
    return DataSet()->FieldAsString(fieldName);
}

QString TBindSourceDB::SearchPhrase() const {
    return Active() ? DataSet()->SearchPhrase() : QString();
}

// ---------------------------------------------------------------- links

TBindLink::TBindLink(TBindSourceDB* source, const QString& fieldName, QObject* parent)
    : QObject(parent), v_source(source), v_fieldName(fieldName) {
    connect(v_source, &TBindSourceDB::Changed, this, &TBindLink::Refresh);
}

void TBindLink::Bind() {
    Refresh();
}

void TBindLink::Refresh() {
    // Until the cursor first opens, the control keeps the text it was made
    // with; from then on a closed cursor shows as the empty text.
    if (!v_bound && !v_source->Active())
        return;
    v_bound = true;
    RunHandler([this] { PutText(v_source->FieldText(v_fieldName)); });
}

TLinkPropertyToField::TLinkPropertyToField(TBindSourceDB* source, const QString& fieldName, QLabel* target,
                                           QObject* parent)
    : TBindLink(source, fieldName, parent), v_target(target) {
    Bind();
}

// A label redraws only its text area when its text changes; a caption whose
// glyphs reach beyond that area must be redrawn whole, or the accents of the
// caption before stay on the screen.
void TLinkPropertyToField::PutText(const QString& text) {
    if (!v_target || v_target->text() == text)
        return;
    v_target->setText(text);
    v_target->update();
}

TLinkControlToField::TLinkControlToField(TBindSourceDB* source, const QString& fieldName, TMemo* target,
                                         QObject* parent)
    : TBindLink(source, fieldName, parent), v_target(target) {
    Bind();
}

void TLinkControlToField::PutText(const QString& text) {
    if (!v_target)
        return;
    const QString normalized = NormalizeLineBreaks(text);
    const bool newText = normalized != ShownText(v_target);
    if (newText) {
        v_target->setPlainText(normalized);
        v_target->moveCursor(QTextCursor::Start);
        v_target->verticalScrollBar()->setValue(v_target->verticalScrollBar()->minimum());
        v_target->horizontalScrollBar()->setValue(v_target->horizontalScrollBar()->minimum());
    }
    MarkHits(text, newText);
}

// The engine matched the text as stored, so the hits are found there and
// then placed in the text as shown.
void TLinkControlToField::MarkHits(const QString& stored, bool newText) {
    const QString phrase = Source().SearchPhrase();
    if (!newText && phrase == v_markedPhrase)
        return;
    v_markedPhrase = phrase;
    v_target->MarkHits(ShownStretches(stored, FindLikeStretches(phrase, stored)));
}

// ---------------------------------------------------------------- text helpers

QString NormalizeLineBreaks(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            result.append(QLatin1Char('\n'));
        } else {
            result.append(c);
        }
    }
    return result;
}

TTextStretches ShownStretches(QStringView stored, const TTextStretches& stretches) {
    if (stretches.isEmpty())
        return {};
    // shownAt[i]: where stored character i is shown; the CR and the LF of a
    // pair share the one line break.
    QList<qsizetype> shownAt(stored.size());
    qsizetype shown = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        shownAt[i] = shown;
        const bool crOfPair =
            stored[i] == QLatin1Char('\r') && i + 1 < stored.size() && stored[i + 1] == QLatin1Char('\n');
        if (!crOfPair)
            ++shown;
    }
    // Two stretches that meet at a CR LF pair, one ending at its CR and the
    // next starting at its LF, would share that line break: it stays with
    // the first, so the stretches shown never overlap either.
    TTextStretches mapped;
    mapped.reserve(stretches.size());
    qsizetype previousEnd = 0;
    for (const TTextStretch& stretch : stretches) {
        const qsizetype start = std::max(shownAt.at(stretch.start), previousEnd);
        const qsizetype end = shownAt.at(stretch.End() - 1) + 1;
        if (end > start)
            mapped.append({start, end - start});
        previousEnd = std::max(previousEnd, end);
    }
    return mapped;
}

QString ShownText(const QPlainTextEdit* box) {
    // The raw text keeps every character as it was put in (a non-breaking
    // space stays one); only the paragraph separators need translating.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
