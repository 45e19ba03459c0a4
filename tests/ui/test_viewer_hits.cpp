// The hits of the last search, marked in the viewer's text box: a search
// typed into the real main window, the viewer opened on a hit by a double
// click, the marks read back from the box's pixels and its scroll bar's; a
// reset marks nothing, and the marks are no selection.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Fixtures.h"
#include "support/ProgramFixture.h"
#include "support/Stretches.h"

#include "store/TFDConnection.h"
#include "ui/controls/TBindSourceDB.h"
#include "ui/controls/THitMarks.h"
#include "ui/controls/TMemo.h"

#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QWindow>

#include <cmath>

namespace {

// A long poem: the title line, then sixty lines, "tűz" on four of them.
QString LongPoem() {
    QStringList lines{QStringLiteral("HOSSZÚ ÉNEK"), QString()};
    for (int line = 1; line <= 60; ++line) {
        const bool fire = line == 5 || line == 6 || line == 31 || line == 60;
        lines.append(QStringLiteral("%1. sor: %2").arg(line).arg(fire ? "ég a tűz" : "csendes este"));
    }
    return lines.join(QLatin1Char('\n'));
}

// A poem of long lines, "láng" in some of them: at the larger text sizes
// its lines wrap.
QString LongLinedPoem() {
    QStringList lines{QStringLiteral("LÁNGOK"), QString()};
    for (int line = 1; line <= 12; ++line) {
        lines.append(QStringLiteral("%1. hosszú sor, amely a szöveg nagyobb méretén már két sorba tördelődik%2")
                         .arg(line)
                         .arg(line % 4 == 0 ? ", láng" : ""));
    }
    return lines.join(QLatin1Char('\n'));
}

// The rows of the test's anthology, in the order the list shows them.
const QVector<TPoemRow>& FixtureRows() {
    static const QVector<TPoemRow> rows{
        {QStringLiteral("TŰZ ÉS VÍZ"),
         QStringLiteral("TŰZ ÉS VÍZ\r\n\r\nA tűz ég, a Tűz lobog,\r\nvíz alatt is tűz van."), QStringLiteral("1913"),
         1},
        {QStringLiteral("Hajnali dal"),
         QStringLiteral("Hajnali dal\n\nS 'te' csillag, te fényes,\nhajnalban tűz a szemed."),
         QStringLiteral("1914. máj."), 2},
        {QStringLiteral("HOSSZÚ ÉNEK"), LongPoem(), QStringLiteral("1915"), 3},
        {QStringLiteral("TAVASZ"), QStringLiteral("TAVASZ\r\n\r\nÚj tavasz jön."), QStringLiteral("1916"), 4},
        {QStringLiteral("LÁNGOK"), LongLinedPoem(), QStringLiteral("1917"), 5},
    };
    return rows;
}

int RowOf(int az) {
    for (int row = 0; row < FixtureRows().size(); ++row) {
        if (FixtureRows().at(row).az == az)
            return row;
    }
    return -1;
}

// The key a keyboard sends for a character, as the window system names it.
Qt::Key KeyFor(QChar c) {
    if (c.isLetterOrNumber())
        return Qt::Key(c.toUpper().unicode());
    switch (c.unicode()) {
    case ' ':
        return Qt::Key_Space;
    case '\'':
        return Qt::Key_Apostrophe;
    case '%':
        return Qt::Key_Percent;
    case '_':
        return Qt::Key_Underscore;
    default:
        return Qt::Key_unknown;
    }
}

// How much of a rectangle of an image is exactly `colour`.
double ShareOf(const QImage& image, const QRect& area, QColor colour) {
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    int matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            matching += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    }
    return double(matching) / (inside.width() * inside.height());
}

bool AnyPixelOf(const QImage& image, QColor colour) {
    return ShareOf(image, image.rect(), colour) > 0;
}

QImage Grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box's text as its pixels show it: every character of the lines the
// box shows whole, in brackets where its background is the hit colour, line
// breaks as "\n". A line break shows nothing of its own: it counts as
// marked between two marked characters.
QString MarksAsSeen(TMemo* box) {
    const QImage shown = Grabbed(box->viewport());
    const qreal ratio = shown.devicePixelRatio();
    const QString text = ShownText(box);
    QList<int> positions;
    QList<bool> marked;
    for (int at = 0; at < text.size(); ++at) {
        QTextCursor cursor(box->document());
        cursor.setPosition(at);
        const QRect caret = box->cursorRect(cursor);
        if (caret.top() < 0 || caret.bottom() >= box->viewport()->height())
            continue;
        positions.append(at);
        const QChar c = text.at(at);
        if (c == QLatin1Char('\n')) {
            marked.append(false);
            continue;
        }
        cursor.setPosition(at + 1);
        const QRect next = box->cursorRect(cursor);
        const int right =
            next.top() == caret.top() ? next.left() : caret.left() + box->fontMetrics().horizontalAdvance(c);
        const QRect cell(QPoint(qRound(caret.left() * ratio) + 1, qRound(caret.top() * ratio) + 1),
                         QPoint(qRound(right * ratio) - 2, qRound((caret.bottom() + 1) * ratio) - 2));
        marked.append(ShareOf(shown, cell, HitColor()) > 0.25);
    }
    for (qsizetype i = 1; i + 1 < positions.size(); ++i) {
        if (text.at(positions.at(i)) == QLatin1Char('\n'))
            marked[i] = marked.at(i - 1) && marked.at(i + 1);
    }
    QString seen;
    bool inHit = false;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (marked.at(i) != inHit)
            seen += marked.at(i) ? QLatin1Char('[') : QLatin1Char(']');
        inHit = marked.at(i);
        const QChar c = text.at(positions.at(i));
        seen += c == QLatin1Char('\n') ? QStringLiteral("\\n") : QString(c);
    }
    if (inHit)
        seen += QLatin1Char(']');
    return seen;
}

// The style's slider and groove of a scroll bar, as the bar draws them.
QStyleOptionSlider OptionOf(const QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return option;
}

QRect SubControl(const QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = OptionOf(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The rows of a picture where the hit colour is, as runs of rows (device
// pixels): one run per mark.
QList<QPair<int, int>> HitColourRuns(const QImage& image) {
    QList<QPair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x)
            any = image.pixel(x, y) == HitColor().rgb();
        if (!any)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

double RelativeLuminance(QColor colour) {
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(QColor a, QColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class TViewerHitsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TProgramFixture> v_fixture;
    TProgramFixture& F() { return *v_fixture; }
    TForm1& Main() { return F().Main(); }
    TForm2& Viewer() { return F().Viewer(); }
    QWindow* Window() { return Main().windowHandle(); }

    // Types the phrase into the phrase field, key by key through the main
    // window, and presses the search button with the mouse.
    void SearchByHand(const QString& phrase) {
        Main().Keress1Click();
        Main().Edit1->setFocus();
        QVERIFY(QTest::qWaitFor([this] { return Main().Edit1->hasFocus(); }));
        Main().Edit1->selectAll();
        QTest::keyClick(Window(), Qt::Key_Delete);
        for (const QChar c : phrase)
            QTest::sendKeyEvent(QTest::Click, Window(), KeyFor(c), QString(c), Qt::NoModifier);
        QCOMPARE(Main().Edit1->text(), phrase);
        ClickThroughWindow(Main().BitBtn1);
    }

    void ResetByHand() {
        Main().Keress1Click();
        ClickThroughWindow(Main().BitBtn2);
        QCOMPARE(F().RowCount(), FixtureRows().size());
    }

    void ClickThroughWindow(QWidget* widget) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, widget->mapTo(&Main(), widget->rect().center()));
    }

    // The shown text of the list's row with its expected marks.
    QString ExpectedMarks(int row, const QString& phrase) {
        const QString stored = F().FieldOfRow(row, "VERS");
        const QString shown = NormalizeLineBreaks(stored);
        return Bracketed(shown, ShownStretches(stored, FindLikeStretches(phrase, stored)));
    }

private slots:
    void init() {
        v_fixture = std::make_unique<TProgramFixture>(TProgramStart::OnScreen);
        const QString path = F().folder.File(QStringLiteral("fixture.db"));
        WriteFixtureDatabase(path, FixtureRows());
        F().ReopenOver(path);
        F().Activate();
    }
    void cleanup() { v_fixture.reset(); }

    // Where the engine's stretches of a stored text stand in the text as the
    // box shows it, line breaks normalised to one each.
    void hitsStandWhereTheBoxShowsThem_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("shown");  // the shown text with its marks in brackets
        QTest::newRow("CR LF text") << "TŰZ\r\n\r\nA tűz ég,\r\na Tűz lobog."
                                    << "tűz"
                                    << "TŰZ\\n\\nA [tűz] ég,\\na [Tűz] lobog.";
        QTest::newRow("LF text") << "TŰZ\n\nA tűz ég"
                                 << "tűz"
                                 << "TŰZ\\n\\nA [tűz] ég";
        QTest::newRow("lone CR text") << "ég\rA tűz"
                                      << "tűz"
                                      << "ég\\nA [tűz]";
        QTest::newRow("a hit in the title line") << "PITVAR\r\n\r\nSzegény dalom"
                                                 << "pitvar"
                                                 << "[PITVAR]\\n\\nSzegény dalom";
        QTest::newRow("the apostrophe") << "S 'te' csillag"
                                        << "'te'"
                                        << "S ['te'] csillag";
        QTest::newRow("CR LF phrase, CR LF text: one line break shown") << "ég\r\nA tűz"
                                                                        << "ég\r\nA"
                                                                        << "[ég\\nA] tűz";
        QTest::newRow("LF phrase, CR LF text: no hit") << "ég\r\nA tűz"
                                                       << "ég\nA"
                                                       << "ég\\nA tűz";
        QTest::newRow("LF phrase, LF text") << "ég\nA tűz"
                                            << "ég\nA"
                                            << "[ég\\nA] tűz";
        QTest::newRow("the LF of a CR LF is its line break") << "ég\r\nA tűz"
                                                             << "\nA"
                                                             << "ég[\\nA] tűz";
        QTest::newRow("the CR of a CR LF is its line break") << "ég\r\nA tűz"
                                                             << "g\r"
                                                             << "é[g\\n]A tűz";
        QTest::newRow("two _ for a CR LF") << "ég\r\nA tűz"
                                           << "g__A"
                                           << "é[g\\nA] tűz";
        QTest::newRow("one _ for an LF") << "ég\nA tűz"
                                         << "g_A"
                                         << "é[g\\nA] tűz";
        QTest::newRow("hits after many CR LF") << "a\r\nb\r\nc\r\ntűz\r\ntűz"
                                               << "tűz"
                                               << "a\\nb\\nc\\n[tűz]\\n[tűz]";
        QTest::newRow("two hits meeting at a CR LF share no line break") << "xa\r\nay"
                                                                         << "_a_"
                                                                         << "[xa\\n][ay]";
        QTest::newRow("% across line breaks") << "ég\r\n\r\ntűz"
                                              << "ég%tűz"
                                              << "[ég\\n\\ntűz]";
    }
    void hitsStandWhereTheBoxShowsThem() {
        QFETCH(QString, stored);
        QFETCH(QString, phrase);
        QFETCH(QString, shown);
        const TTextStretches stretches = ShownStretches(stored, FindLikeStretches(phrase, stored));
        QCOMPARE(Bracketed(NormalizeLineBreaks(stored), stretches), shown);
        // No character of the text as shown is marked twice.
        for (qsizetype i = 1; i < stretches.size(); ++i)
            QVERIFY2(stretches.at(i).start >= stretches.at(i - 1).End(), qPrintable(QString::number(i)));
    }

    void aTypedSearchMarksItsHitsInTheViewer_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<int>("az");  // the poem opened
        QTest::addColumn<QString>("marked");
        QTest::newRow("CR LF poem") << "tűz" << 1
                                    << "TŰZ ÉS VÍZ\\n\\nA [tűz] ég, a [Tűz] lobog,\\nvíz alatt is [tűz] van.";
        QTest::newRow("LF poem") << "tűz" << 2
                                 << "Hajnali dal\\n\\nS 'te' csillag, te fényes,\\nhajnalban [tűz] a szemed.";
        QTest::newRow("apostrophes") << "'te'" << 2
                                     << "Hajnali dal\\n\\nS ['te'] csillag, te fényes,\\nhajnalban tűz a szemed.";
        QTest::newRow("the title line") << "tavasz" << 4 << "[TAVASZ]\\n\\nÚj [tavasz] jön.";
        QTest::newRow("a wildcard inside")
            << "t_z" << 1 << "[TŰZ] ÉS VÍZ\\n\\nA [tűz] ég, a [Tűz] lobog,\\nvíz alatt is [tűz] van.";
        QTest::newRow("a hit in the date only")
            << "máj" << 2 << "Hajnali dal\\n\\nS 'te' csillag, te fényes,\\nhajnalban tűz a szemed.";
        QTest::newRow("% alone") << "%" << 1 << "TŰZ ÉS VÍZ\\n\\nA tűz ég, a Tűz lobog,\\nvíz alatt is tűz van.";
        QTest::newRow("_ alone") << "_" << 1 << "TŰZ ÉS VÍZ\\n\\nA tűz ég, a Tűz lobog,\\nvíz alatt is tűz van.";
    }
    void aTypedSearchMarksItsHitsInTheViewer() {
        QFETCH(QString, phrase);
        QFETCH(int, az);
        QFETCH(QString, marked);
        SearchByHand(phrase);
        int row = -1;
        for (int candidate = 0; candidate < F().RowCount(); ++candidate) {
            if (F().FieldOfRow(candidate, "AZ").toInt() == az)
                row = candidate;
        }
        QVERIFY2(row >= 0, "the poem is not among the hits");
        TMemo* box = Viewer().Memo1;
        QString seen;
        QString marks;
        const bool opened = F().OpenViewerOnRow(row, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&Viewer()));
            marks = Bracketed(ShownText(box), box->Hits());
            seen = MarksAsSeen(box);
        });
        QVERIFY(opened);
        QCOMPARE(marks, marked);
        QCOMPARE(seen, marked);
        QCOMPARE(marks, ExpectedMarks(row, phrase));
    }

    // Each poem the navigator steps onto shows its own hits, found anew;
    // those of the poem before go with it.
    void theMarksFollowTheNavigator() {
        SearchByHand(QStringLiteral("tűz"));
        QCOMPARE(F().RowCount(), 3);
        TMemo* box = Viewer().Memo1;
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            for (const TNavigateBtn step : {TNavigateBtn::nbNext, TNavigateBtn::nbNext, TNavigateBtn::nbPrior,
                                            TNavigateBtn::nbFirst, TNavigateBtn::nbLast}) {
                QTest::mouseClick(F().Button(step), Qt::LeftButton);
                const int row = F().Query().RecNo();
                QCOMPARE(Bracketed(ShownText(box), box->Hits()), ExpectedMarks(row, QStringLiteral("tűz")));
                QCOMPARE(box->HitMarks()->MarkedLines().size(), box->Hits().size());
                QCOMPARE(box->HitMarks()->LineCount(), box->document()->lineCount());
                if (F().FieldOfRow(row, "AZ").toInt() != 3)
                    QCOMPARE(MarksAsSeen(box), ExpectedMarks(row, QStringLiteral("tűz")));
            }
        }));
    }

    // A mark on the scroll bar for each hit's line, where the slider is
    // while that line is at the top of the box.
    void theScrollBarMarksTheHitsLines() {
        SearchByHand(QStringLiteral("tűz"));
        const int row = [this] {
            for (int candidate = 0; candidate < F().RowCount(); ++candidate) {
                if (F().FieldOfRow(candidate, "AZ").toInt() == 3)
                    return candidate;
            }
            return -1;
        }();
        QVERIFY(row >= 0);
        TMemo* box = Viewer().Memo1;
        const bool opened = F().OpenViewerOnRow(row, [&] {
            QScrollBar* bar = box->verticalScrollBar();
            QCOMPARE(box->document()->lineCount(), box->document()->blockCount());  // no line wraps
            // Lines 5, 6, 31 and 60 of the poem come after its title and an empty line.
            const QList<int> hitLines{6, 7, 32, 61};
            QCOMPARE(box->HitMarks()->MarkedLines(), hitLines);
            QCOMPARE(box->HitMarks()->LineCount(), box->document()->lineCount());

            // One run of the hit colour on the bar for each mark; lines 6 and 7 may share one.
            const QImage shown = Grabbed(bar);
            const qreal ratio = shown.devicePixelRatio();
            const QList<QPair<int, int>> runs = HitColourRuns(shown);
            QVERIFY2(runs.size() == 3 || runs.size() == 4, qPrintable(QString::number(runs.size())));
            for (const int line : hitLines) {
                bar->setValue(line);
                QCOMPARE(bar->value(), std::min(line, bar->maximum()));
                const QRect slider = SubControl(bar, QStyle::SC_ScrollBarSlider);
                const QRect groove = SubControl(bar, QStyle::SC_ScrollBarGroove);
                bool inSlider = false;
                for (const auto& [top, bottom] : runs) {
                    const double centre = (top + bottom + 1) / 2.0 / ratio;
                    const double expected =
                        groove.top() + (line + 0.5) * groove.height() / box->document()->lineCount();
                    if (std::abs(centre - expected) <= 2.5)
                        inSlider = centre >= slider.top() && centre <= slider.bottom() + 1;
                }
                QVERIFY2(inSlider,
                         qPrintable(QStringLiteral("no mark inside the slider with line %1 at the top").arg(line)));
            }
            // Without a search, the bar looks as it always did.
            bar->setValue(0);
        });
        QVERIFY(opened);
    }

    // A larger text keeps its hits and their marks: the marks on the bar
    // move to the hits' lines as the larger text lays them out, and the text
    // shows them where they are.
    void theMarksFollowTheTextSize() {
        SearchByHand(QStringLiteral("láng"));
        TMemo* box = Viewer().Memo1;
        QVERIFY(F().OpenViewerOnRow(0, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&Viewer()));
            const TTextStretches hits = box->Hits();
            QCOMPARE(hits.size(), 3);
            const QList<int> linesBefore = box->HitMarks()->MarkedLines();
            for (int step = 0; step < 5; ++step)
                QTest::keyClick(Viewer().windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(box->TextSize(), TMemo::LargestTextSize);
            QCOMPARE(box->Hits(), hits);
            QVERIFY2(box->document()->lineCount() > box->document()->blockCount(), "no line wraps at 30 pixels");
            QVERIFY(box->HitMarks()->MarkedLines() != linesBefore);
            QList<int> hitLines;
            for (const TTextStretch& hit : hits) {
                QTextCursor cursor(box->document());
                cursor.setPosition(int(hit.start));
                hitLines.append(cursor.block().firstLineNumber() +
                                cursor.block().layout()->lineForTextPosition(cursor.positionInBlock()).lineNumber());
            }
            QCOMPARE(box->HitMarks()->MarkedLines(), hitLines);
            QCOMPARE(box->HitMarks()->LineCount(), box->document()->lineCount());
            // The first hit's line at the top: the hit is drawn where the larger text has it.
            box->verticalScrollBar()->setValue(hitLines.first());
            const QString seen = MarksAsSeen(box);
            QVERIFY2(seen.contains(QLatin1Char('[')), qPrintable(seen));
            QVERIFY2(Bracketed(ShownText(box), hits).contains(seen), qPrintable(seen));
            QTest::keyClick(Viewer().windowHandle(), Qt::Key_0, Qt::ControlModifier);
        }));
    }

    // The hits go with the text shown, not with each refresh: "next" on the
    // last hit keeps the row, and the same text brought again keeps its
    // marks and the reader's place in it.
    void theSameTextKeepsItsMarksAndPlace() {
        SearchByHand(QStringLiteral("tűz"));
        QCOMPARE(F().FieldOfRow(F().RowCount() - 1, "AZ").toInt(), 3);
        TMemo* box = Viewer().Memo1;
        QVERIFY(F().OpenViewerOnRow(F().RowCount() - 1, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&Viewer()));
            const TTextStretches hits = box->Hits();
            QCOMPARE(hits.size(), 4);
            int changes = 0;
            const QMetaObject::Connection counting =
                connect(box->document(), &QTextDocument::contentsChange, this, [&] { ++changes; });
            box->verticalScrollBar()->setValue(20);
            const QString seen = MarksAsSeen(box);
            QTest::mouseClick(F().Button(TNavigateBtn::nbNext), Qt::LeftButton);
            QVERIFY(!F().Button(TNavigateBtn::nbNext)->isEnabled());  // the row stayed, at the end
            QCOMPARE(changes, 0);
            QCOMPARE(box->Hits(), hits);
            QCOMPARE(box->verticalScrollBar()->value(), 20);
            QCOMPARE(MarksAsSeen(box), seen);
            disconnect(counting);
        }));
    }

    void aResetLeavesNothingMarked() {
        SearchByHand(QStringLiteral("tűz"));
        TMemo* box = Viewer().Memo1;
        QVERIFY(F().OpenViewerOnRow(0, [&] { QVERIFY(!box->Hits().isEmpty()); }));
        ResetByHand();
        QStringList seen;
        for (const int az : {1, 3}) {
            QVERIFY(F().OpenViewerOnRow(RowOf(az), [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&Viewer()));
                QVERIFY(box->Hits().isEmpty());
                QVERIFY(box->HitMarks()->MarkedLines().isEmpty());
                seen.append(MarksAsSeen(box));
                QVERIFY(!AnyPixelOf(Grabbed(box->viewport()), HitColor()));
                QVERIFY(!AnyPixelOf(Grabbed(box->verticalScrollBar()), HitColor()));
            }));
        }
        QVERIFY(!seen.join(QString()).contains(QLatin1Char('[')));
    }

    // The marks are drawn, not selected: the caret stays at the start with
    // nothing selected, Ctrl+C copies nothing, and what the reader selects,
    // with the keys or the mouse, is what is copied, drawn as a selection.
    void theMarksAreNoSelection() {
        SearchByHand(QStringLiteral("tűz"));
        TMemo* box = Viewer().Memo1;
        const QString untouched = QStringLiteral("a vágólapon hagyott szöveg");
        QGuiApplication::clipboard()->setText(untouched);
        QVERIFY(F().OpenViewerOnRow(RowOf(1), [&] {
            QVERIFY(QTest::qWaitForWindowActive(&Viewer()));
            QWindow* window = Viewer().windowHandle();
            QVERIFY(!box->Hits().isEmpty());
            QCOMPARE(box->textCursor().position(), 0);
            QVERIFY(!box->textCursor().hasSelection());
            QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), untouched);

            const TTextStretches hitsBefore = box->Hits();
            // Shift and the arrows select; the selection covers the first hit.
            const TTextStretch firstHit = box->Hits().first();
            for (qsizetype i = 0; i < firstHit.End(); ++i)
                QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
            const QString selected =
                ShownText(box).left(firstHit.End()).replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
            QCOMPARE(box->textCursor().selectedText(), selected);
            QCOMPARE(QGuiApplication::clipboard()->text(), ShownText(box).left(firstHit.End()));
            // The selected hit is drawn as a selection, the others as hits.
            const QString seen = MarksAsSeen(box);
            QVERIFY2(seen.count(QLatin1Char('[')) == box->Hits().size() - 1, qPrintable(seen));

            // The mouse selects the second hit alone.
            const TTextStretch secondHit = box->Hits().at(1);
            QTextCursor from(box->document());
            from.setPosition(int(secondHit.start));
            QTextCursor to(box->document());
            to.setPosition(int(secondHit.End()));
            const QPoint start = box->cursorRect(from).center() + QPoint(1, 0);
            const QPoint end = box->cursorRect(to).center() + QPoint(1, 0);
            QTest::mousePress(box->viewport(), Qt::LeftButton, {}, start);
            QTest::mouseMove(box->viewport(), end);
            QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, end);
            QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), ShownText(box).mid(secondHit.start, secondHit.length));
            QCOMPARE(box->Hits(), hitsBefore);
        }));
    }

    // Marker yellow behind black text reads as well as white does (WCAG AA
    // asks 4.5:1), and a mark's edge stands out from the scroll bar it is
    // drawn on (3:1 for what is not text).
    void theMarksAreReadable() {
        QVERIFY(Contrast(HitColor(), Qt::black) >= 4.5);
        SearchByHand(QStringLiteral("tűz"));
        QVERIFY(F().OpenViewerOnRow(RowOf(3), [&] {
            QScrollBar* bar = Viewer().Memo1->verticalScrollBar();
            bar->setValue(40);  // the slider clear of the marks
            const QImage shown = Grabbed(bar);
            const QRect groove = SubControl(bar, QStyle::SC_ScrollBarGroove);
            const qreal ratio = shown.devicePixelRatio();
            // The groove below the slider, beside the marks.
            const QColor grooveColour =
                shown.pixelColor(qRound(groove.center().x() * ratio), qRound((groove.bottom() - 3) * ratio));
            QVERIFY2(Contrast(HitMarkEdgeColor(), grooveColour) >= 3.0, qPrintable(grooveColour.name()));
            const QRect slider = SubControl(bar, QStyle::SC_ScrollBarSlider);
            const QColor sliderColour =
                shown.pixelColor(qRound(slider.center().x() * ratio), qRound(slider.center().y() * ratio));
            QVERIFY2(Contrast(HitMarkEdgeColor(), sliderColour) >= 3.0, qPrintable(sliderColour.name()));
        }));
    }
};

LANTOR_TEST_MAIN(TViewerHitsTest)
#include "test_viewer_hits.moc"
