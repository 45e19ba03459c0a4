// One navigator step in the viewer, from the click on "next" to the longest
// poem's text shown, next to putting the same text into a plain text box of
// the same size and font and painting it; then the same step with a search's
// hits marked, next to the step without marks.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchForms.h"
#include "BenchSupport.h"

#include "ui/controls/TDBNavigator.h"
#include "ui/controls/TMemo.h"

#include <QLineEdit>
#include <QScrollBar>

#include <QTest>

#include <cstdio>

namespace {

constexpr int Repetitions = 101;

// The row of the full list whose poem text is the longest; fetches them all.
int LongestPoemRow(TFDQuery& query) {
    query.EnsureFetched(query.RecordCount() - 1);
    const int text = query.FieldIndex(QStringLiteral("VERS"));
    int longest = 0;
    for (int row = 0; row < query.FetchedCount(); ++row) {
        if (query.Value(row, text).toString().size() > query.Value(longest, text).toString().size())
            longest = row;
    }
    return longest;
}

// The row of the cursor's list that holds the poem `az`, or -1.
int RowOfPoem(TFDQuery& query, int az) {
    query.EnsureFetched(query.RecordCount() - 1);
    const int key = query.FieldIndex(QStringLiteral("AZ"));
    for (int row = 0; row < query.FetchedCount(); ++row) {
        if (query.Value(row, key).toInt() == az)
            return row;
    }
    return -1;
}

// The list holds the hits of `phrase`, or the full list for none.
void ShowList(TForm1& form, const QString& phrase) {
    if (form.FDQuery1->SearchPhrase() == phrase && form.FDQuery1->Active())
        return;
    if (phrase.isEmpty()) {
        form.BitBtn2Click();
    } else {
        form.Edit1->setText(phrase);
        form.BitBtn1Click();
    }
}

// The viewer's steps onto the longest poem, against a plain text box.
void MeasureNavigatorSteps(TForm1& form, TForm2& viewer, TFDQuery& query) {
    const int longest = LongestPoemRow(query);
    const QString poem = query.Value(longest, query.FieldIndex(QStringLiteral("VERS"))).toString();
    viewer.show();  // offscreen and not modal, so the benchmark keeps control
    QCoreApplication::processEvents();

    TDBNavigator& navigator = *viewer.DBNavigator1;
    const bench::TTimedStep stepOntoLongest{[&] {
                                                query.MoveBy(longest - 1 - query.RecNo());
                                                bench::PaintViewerText(viewer);
                                            },
                                            [&] {
                                                QTest::mouseClick(navigator.Button(TNavigateBtn::nbNext),
                                                                  Qt::LeftButton);
                                                bench::PaintViewerText(viewer);
                                            }};

    QPlainTextEdit plain;
    plain.setFont(viewer.Memo1->font());
    plain.setFixedSize(viewer.Memo1->size());
    plain.setReadOnly(true);
    plain.show();
    const bench::TTimedStep plainText{[&] {
                                          plain.setPlainText(QString());
                                          QCoreApplication::processEvents();
                                      },
                                      [&] {
                                          plain.setPlainText(poem);
                                          QCoreApplication::processEvents();
                                          plain.viewport()->repaint();
                                      }};

    bench::PrintRatioHeader("Viewer: click on \"next\" -> the longest poem (" + std::to_string(poem.size()) +
                                " chars) shown (median of " + std::to_string(Repetitions) + ")",
                            "program", "plain text box");
    bench::PrintRatioLine("navigator step onto the longest poem",
                          bench::MeasureSideBySide(Repetitions, stepOntoLongest, plainText), 0.0);
    std::printf("  %-34s current row %d of %d, text shown %lld chars\n", "", query.RecNo() + 1, query.RecordCount(),
                static_cast<long long>(viewer.Memo1->toPlainText().size()));

    // The same step with a search in the list: the hits found in the text,
    // placed in the box and on its scroll bar, and painted.
    const int longestPoem = query.Value(longest, query.FieldIndex(QStringLiteral("AZ"))).toInt();
    auto stepOntoTheLongest = [&](const QString& phrase) {
        return bench::TTimedStep{[&, phrase] {
                                     ShowList(form, phrase);
                                     query.MoveBy(RowOfPoem(query, longestPoem) - 1 - query.RecNo());
                                     bench::PaintViewerText(viewer);
                                 },
                                 [&] {
                                     QTest::mouseClick(navigator.Button(TNavigateBtn::nbNext), Qt::LeftButton);
                                     bench::PaintViewerText(viewer);
                                 }};
    };
    bench::PrintRatioHeader("Viewer: the same step with the hits of a search marked (median of " +
                                std::to_string(Repetitions) + "; one frame at 60 Hz is 16.7 ms)",
                            "marked", "no search");
    for (const QString& phrase : {QStringLiteral("szív"), QStringLiteral("a")}) {
        const bench::TSideBySide figure =
            bench::MeasureSideBySide(Repetitions, stepOntoTheLongest(phrase), stepOntoTheLongest(QString()));
        ShowList(form, phrase);
        query.MoveBy(RowOfPoem(query, longestPoem) - query.RecNo());
        bench::PaintViewerText(viewer);
        bench::PrintFrameLine(
            "step, \"" + bench::Text(phrase) + "\" marked (" + std::to_string(viewer.Memo1->Hits().size()) + " hits)",
            figure, 1000.0 / 60.0);
    }

    // A larger text: Ctrl+plus on the longest poem, scrolled to its middle,
    // until the box is painted, next to a plain text box given the larger
    // font.
    ShowList(form, QString());
    query.MoveBy(longest - query.RecNo());
    bench::PaintViewerText(viewer);
    bench::PrintRatioHeader(
        "Viewer: Ctrl+plus on the longest poem, the top line kept (median of " + std::to_string(Repetitions) + ")",
        "program", "plain text box");
    for (const int from : {TMemo::SmallestTextSize, TMemo::LargestTextSize - TMemo::TextSizeStep}) {
        const int to = from + TMemo::TextSizeStep;
        const bench::TTimedStep larger{[&, from] {
                                           viewer.Memo1->SetTextSize(from);
                                           QScrollBar* bar = viewer.Memo1->verticalScrollBar();
                                           bar->setValue(bar->maximum() / 2);
                                           bench::PaintViewerText(viewer);
                                       },
                                       [&] {
                                           QTest::keyClick(viewer.Memo1, Qt::Key_Plus, Qt::ControlModifier);
                                           bench::PaintViewerText(viewer);
                                       }};
        const bench::TTimedStep plainLarger{[&, from] {
                                                QFont font = plain.font();
                                                font.setPixelSize(from);
                                                plain.setFont(font);
                                                plain.setPlainText(poem);
                                                QCoreApplication::processEvents();
                                            },
                                            [&, to] {
                                                QFont font = plain.font();
                                                font.setPixelSize(to);
                                                plain.setFont(font);
                                                QCoreApplication::processEvents();
                                                plain.viewport()->repaint();
                                            }};
        bench::PrintFrameLine("Ctrl+plus, " + std::to_string(from) + " -> " + std::to_string(to) + " px",
                              bench::MeasureSideBySide(Repetitions, larger, plainLarger), 1000.0 / 60.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunProgram(argc, argv, MeasureNavigatorSteps);
}
