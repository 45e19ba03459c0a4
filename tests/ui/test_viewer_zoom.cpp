// Larger text in the viewer, for the run: Ctrl with plus, minus and 0, and
// Ctrl with the mouse wheel, sent through the viewer's window as the window
// system delivers them; the sizes, the line kept at the top, the rest of the
// window unchanged; and every glyph drawn whole at every size, at the scale
// the test runs with (CTest runs it at 1 and 2).
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramFixture.h"

#include "ui/controls/TBindSourceDB.h"
#include "ui/controls/THitMarks.h"
#include "ui/controls/TMemo.h"

#include <qpa/qplatformbackingstore.h>
#include <qpa/qwindowsysteminterface.h>
#include <QBackingStore>
#include <QScrollBar>
#include <QTextBlock>
#include <QWindow>

#include <functional>

namespace {

struct TKeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};
using TKeyStrokes = QList<TKeyStroke>;

}  // namespace

Q_DECLARE_METATYPE(TKeyStroke)

namespace {

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers CtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

// Lines with the glyphs that reach furthest: accented capitals above,
// brackets and descenders below; short enough not to wrap at 30 pixels.
QStringList TallLines(int count) {
    static const QStringList variants{QStringLiteral("ŐÚŰ (gyj) [ÉÁ]"), QStringLiteral("Ű[Ó]Ő (pq) ÍÖ"),
                                      QStringLiteral("ÉŐ {yg} ÜÚ|"), QStringLiteral("(ÁŰ) jóg [ŐÍ]")};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(variants.at(i % variants.size()));
    return lines;
}

// The darkness of each row of a picture against its lightest pixel.
QList<int> InkRows(const QImage& image) {
    QList<int> ink(image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink[y] += 255 - qGray(image.pixel(x, y));
    }
    return ink;
}

// The rows that carry ink, first and last; {-1, -1} for none.
QPair<int, int> InkedRows(const QList<int>& ink) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < ink.size(); ++y) {
        if (ink.at(y) > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

QImage Rendered(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TViewerZoomTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TProgramFixture> v_fixture;
    TProgramFixture& F() { return *v_fixture; }
    TForm2& Viewer() { return F().Viewer(); }
    TMemo* Box() { return F().Viewer().Memo1; }

    void Press(const TKeyStrokes& strokes) {
        for (const TKeyStroke& stroke : strokes)
            QTest::keyClick(Viewer().windowHandle(), stroke.key, stroke.modifiers);
    }

    // A turn of the wheel over the text box (or a part of it, such as its
    // scroll bar), through the viewer's window.
    void Wheel(int angle, Qt::KeyboardModifiers modifiers, QWidget* over = nullptr) {
        if (!over)
            over = Box()->viewport();
        QWindow* window = Viewer().windowHandle();
        const QPointF local = over->mapTo(&Viewer(), over->rect().center());
        const qreal native = window->devicePixelRatio();
        QWindowSystemInterface::handleWheelEvent(window, local * native, window->mapToGlobal(local) * native, QPoint(),
                                                 QPoint(0, angle), modifiers);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    // Where the line at the top of the box starts in its text.
    int TopLineStart() {
        const int inside = qCeil(Box()->LineRoomAbove() + Box()->LineRoomBelow()) + 3;
        QTextCursor cursor = Box()->cursorForPosition(QPoint(1, inside));
        cursor.movePosition(QTextCursor::StartOfLine);
        return cursor.position();
    }

    int LongestPoemRow() {
        int longest = 0;
        for (int row = 1; row < F().RowCount(); ++row) {
            if (F().FieldOfRow(row, "VERS").size() > F().FieldOfRow(longest, "VERS").size())
                longest = row;
        }
        return longest;
    }

    bool WithViewerOpen(int row, const std::function<void()>& whileOpen) {
        return F().OpenViewerOnRow(row, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&Viewer()));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box()));
            whileOpen();
        });
    }

    // The text box showing `lines`, scrolled to `top`, rendered whole.
    QImage RenderedLines(const QStringList& lines, int top) {
        Box()->setPlainText(lines.join(QLatin1Char('\n')));
        Box()->moveCursor(QTextCursor::End);  // the caret is no ink of a line
        Box()->verticalScrollBar()->setValue(top);
        return Rendered(Box()->viewport());
    }

private slots:
    void init() { v_fixture = std::make_unique<TProgramFixture>(TProgramStart::OnScreen); }
    void cleanup() { v_fixture.reset(); }

    void keysSetTheTextSize_data() {
        QTest::addColumn<TKeyStrokes>("strokes");
        QTest::addColumn<QList<int>>("sizes");  // after each stroke
        const TKeyStroke plus{Qt::Key_Plus, Ctrl};
        const TKeyStroke minus{Qt::Key_Minus, Ctrl};
        QTest::newRow("Ctrl+plus up to 30") << TKeyStrokes(7, plus) << QList<int>{18, 21, 24, 27, 30, 30, 30};
        QTest::newRow("Ctrl+minus down to 15")
            << TKeyStrokes{plus, plus, minus, minus, minus} << QList<int>{18, 21, 18, 15, 15};
        QTest::newRow("Ctrl+0 back to 15")
            << TKeyStrokes{plus, plus, plus, {Qt::Key_0, Ctrl}, {Qt::Key_0, Ctrl}} << QList<int>{18, 21, 24, 15, 15};
        QTest::newRow("plus where it needs Shift") << TKeyStrokes{{Qt::Key_Plus, CtrlShift}} << QList<int>{18};
        QTest::newRow("Ctrl+= on the key plus shares") << TKeyStrokes{{Qt::Key_Equal, Ctrl}} << QList<int>{18};
        QTest::newRow("the keypad's plus, minus and 0") << TKeyStrokes{{Qt::Key_Plus, CtrlKeypad},
                                                                       {Qt::Key_Plus, CtrlKeypad},
                                                                       {Qt::Key_Minus, CtrlKeypad},
                                                                       {Qt::Key_0, CtrlKeypad}}
                                                        << QList<int>{18, 21, 18, 15};
        QTest::newRow("without Ctrl: nothing")
            << TKeyStrokes{{Qt::Key_Plus, Qt::NoModifier}, {Qt::Key_Plus, Qt::ShiftModifier}} << QList<int>{15, 15};
        QTest::newRow("Ctrl+Alt: nothing") << TKeyStrokes{{Qt::Key_Plus, Ctrl | Qt::AltModifier}} << QList<int>{15};
    }
    void keysSetTheTextSize() {
        QFETCH(TKeyStrokes, strokes);
        QFETCH(QList<int>, sizes);
        QList<int> seen;
        QString shownBefore;
        QVERIFY(WithViewerOpen(3, [&] {
            QCOMPARE(Box()->TextSize(), 15);
            shownBefore = ShownText(Box());
            for (const TKeyStroke& stroke : strokes) {
                Press({stroke});
                seen.append(Box()->TextSize());
            }
            QCOMPARE(Box()->font().pixelSize(), seen.last());
            QCOMPARE(ShownText(Box()), shownBefore);  // the keys wrote nothing into the text
        }));
        QCOMPARE(seen, sizes);
    }

    void theWheelWithCtrlSetsTheTextSize() {
        QVERIFY(WithViewerOpen(LongestPoemRow(), [&] {
            QScrollBar* bar = Box()->verticalScrollBar();
            Wheel(120, Ctrl);
            QCOMPARE(Box()->TextSize(), 18);
            Wheel(240, Ctrl);
            QCOMPARE(Box()->TextSize(), 24);
            Wheel(-120, Ctrl);
            QCOMPARE(Box()->TextSize(), 21);
            // A fine wheel: two half notches make one step.
            Wheel(60, Ctrl);
            QCOMPARE(Box()->TextSize(), 21);
            Wheel(60, Ctrl);
            QCOMPARE(Box()->TextSize(), 24);
            Wheel(-1200, Ctrl);
            QCOMPARE(Box()->TextSize(), 15);
            QCOMPARE(bar->value(), 0);  // with Ctrl, the wheel does not scroll
            // Without Ctrl the wheel scrolls, as ever, and the size stays.
            Wheel(-120, Qt::NoModifier);
            QVERIFY(bar->value() > 0);
            QCOMPARE(Box()->TextSize(), 15);
            // The scroll bar is part of the box: over it, Ctrl with the
            // wheel sizes the text too, and does not page through it.
            const int topLine = TopLineStart();
            Wheel(120, Ctrl, bar);
            QCOMPARE(Box()->TextSize(), 18);
            QCOMPARE(TopLineStart(), topLine);
            Wheel(-120, Ctrl, bar);
            QCOMPARE(Box()->TextSize(), 15);
            QCOMPARE(TopLineStart(), topLine);
        }));
    }

    // The window, its labels, buttons and navigator keep their sizes and
    // fonts; only the text box's text grows.
    void onlyTheTextBoxChanges() {
        QVERIFY(WithViewerOpen(3, [&] {
            QHash<QWidget*, QPair<QRect, QFont>> before;
            for (QWidget* widget : Viewer().findChildren<QWidget*>())
                before.insert(widget, {widget->geometry(), widget->font()});
            const QSize window = Viewer().size();
            const QFont boxFont = Box()->font();
            Press(TKeyStrokes(5, {Qt::Key_Plus, Ctrl}));
            QCOMPARE(Box()->TextSize(), 30);
            QCOMPARE(Viewer().size(), window);
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                QWidget* widget = it.key();
                QCOMPARE(widget->geometry(), it.value().first);
                const bool insideTheBox = widget == Box() || Box()->isAncestorOf(widget);
                if (!insideTheBox)
                    QVERIFY2(widget->font() == it.value().second, qPrintable(widget->objectName()));
            }
            QFont expected = boxFont;
            expected.setPixelSize(30);
            QCOMPARE(Box()->font(), expected);
        }));
    }

    void theTopLineStaysAtTheTop_data() {
        QTest::addColumn<TKeyStrokes>("strokes");
        const TKeyStroke plus{Qt::Key_Plus, Ctrl};
        const TKeyStroke minus{Qt::Key_Minus, Ctrl};
        QTest::newRow("larger to 30") << TKeyStrokes(5, plus);
        QTest::newRow("larger, then smaller") << TKeyStrokes{plus, plus, plus, minus, minus, minus};
        QTest::newRow("Ctrl+0 from 30") << TKeyStrokes{plus, plus, plus, plus, plus, {Qt::Key_0, Ctrl}};
    }
    void theTopLineStaysAtTheTop() {
        QFETCH(TKeyStrokes, strokes);
        QVERIFY(WithViewerOpen(LongestPoemRow(), [&] {
            QScrollBar* bar = Box()->verticalScrollBar();
            bar->setValue(bar->maximum() / 3);
            const int top = TopLineStart();
            QVERIFY(top > 0);
            const QString topText = Box()->document()->findBlock(top).text();
            for (const TKeyStroke& stroke : strokes) {
                Press({stroke});
                QCOMPARE(TopLineStart(), top);
            }
            QCOMPARE(Box()->document()->findBlock(TopLineStart()).text(), topText);
            // From the first line, each size shows the first line.
            bar->setValue(0);
            for (const TKeyStroke& stroke : strokes) {
                Press({stroke});
                QCOMPARE(bar->value(), 0);
            }
        }));
    }

    // A line wrapped at the larger size keeps its second part at the top
    // when that part was there.
    void aWrappedLineKeepsItsPartAtTheTop() {
        QVERIFY(WithViewerOpen(LongestPoemRow(), [&] {
            Press(TKeyStrokes(5, {Qt::Key_Plus, Ctrl}));
            QTextBlock wrapped = Box()->document()->firstBlock();
            while (wrapped.isValid() && wrapped.lineCount() < 2)
                wrapped = wrapped.next();
            QVERIFY2(wrapped.isValid(), "no line of the longest poem wraps at 30 pixels");
            const int secondPart = wrapped.position() + wrapped.layout()->lineAt(1).textStart();
            Box()->verticalScrollBar()->setValue(wrapped.firstLineNumber() + 1);
            QCOMPARE(TopLineStart(), secondPart);
            Press({{Qt::Key_Minus, Ctrl}});
            const QTextBlock again = Box()->document()->findBlock(TopLineStart());
            QCOMPARE(again.blockNumber(), wrapped.blockNumber());
            QVERIFY(TopLineStart() <= secondPart);
            QVERIFY(TopLineStart() +
                        again.layout()->lineForTextPosition(TopLineStart() - again.position()).textLength() >
                    secondPart);
        }));
    }

    // The size lasts while the program runs: across closing the viewer,
    // other poems, a search and a reset.
    void theSizeLastsForTheRun() {
        QVERIFY(WithViewerOpen(3, [&] { Press({{Qt::Key_Plus, Ctrl}, {Qt::Key_Plus, Ctrl}}); }));
        int seen = 0;
        QVERIFY(WithViewerOpen(7, [&] { seen = Box()->TextSize(); }));
        QCOMPARE(seen, 21);
        F().Search(QStringLiteral("tavasz"));
        QVERIFY(WithViewerOpen(0, [&] { seen = Box()->TextSize(); }));
        QCOMPARE(seen, 21);
        F().Main().BitBtn2Click();
        QVERIFY(WithViewerOpen(1, [&] { seen = Box()->TextSize(); }));
        QCOMPARE(seen, 21);
    }

    void glyphsStayWhole_data() {
        QTest::addColumn<int>("size");
        for (int size = TMemo::SmallestTextSize; size <= TMemo::LargestTextSize; size += TMemo::TextSizeStep)
            QTest::addRow("%d px", size) << size;
    }
    // Each line's glyphs in rows of their own, so that no line is drawn
    // over another's, or its background over another's glyphs; the top line
    // of a scrolled box whole; and the box as painted while scrolling, strip
    // by strip, the same as the box painted at once.
    void glyphsStayWhole() {
        QFETCH(int, size);
        const QStringList lines = TallLines(40);
        QVERIFY(WithViewerOpen(3, [&] {
            Box()->SetTextSize(size);
            QCOMPARE(Box()->TextSize(), size);
            qInfo("%d px at scale %g: room %g above and %g below each line", size, Box()->devicePixelRatioF(),
                  Box()->LineRoomAbove(), Box()->LineRoomBelow());
            Box()->setPlainText(lines.join(QLatin1Char('\n')));
            QCOMPARE(Box()->document()->lineCount(), lines.size());  // no line wraps

            // The ink of each line alone, with the box scrolled to line 5.
            constexpr int top = 5;
            QList<QPair<int, int>> inked;
            for (int line = top; line < top + 6; ++line) {
                QStringList alone(lines.size());
                alone[line] = lines.at(line);
                const QPair<int, int> rows = InkedRows(InkRows(RenderedLines(alone, top)));
                QVERIFY2(rows.first >= 0, qPrintable(QStringLiteral("line %1 is not in the box").arg(line)));
                inked.append(rows);
            }
            for (qsizetype i = 1; i < inked.size(); ++i)
                QVERIFY2(inked.at(i - 1).second < inked.at(i).first,
                         qPrintable(QStringLiteral("lines %1 and %2 share pixel rows %3 to %4")
                                        .arg(top + i - 1)
                                        .arg(top + i)
                                        .arg(inked.at(i).first)
                                        .arg(inked.at(i - 1).second)));

            // A hit's background stays in its line's rows.
            for (int line = top + 1; line < top + 6; ++line) {
                QStringList alone(lines.size());
                alone[line] = lines.at(line);
                Box()->setPlainText(alone.join(QLatin1Char('\n')));
                const QTextBlock block = Box()->document()->findBlockByNumber(line);
                Box()->MarkHits({{block.position(), block.length() - 1}});
                Box()->moveCursor(QTextCursor::End);
                Box()->verticalScrollBar()->setValue(top);
                const QImage marked = Rendered(Box()->viewport());
                int firstMarked = -1;
                for (int y = 0; y < marked.height() && firstMarked < 0; ++y) {
                    for (int x = 0; x < marked.width(); ++x) {
                        if (marked.pixel(x, y) == HitColor().rgb()) {
                            firstMarked = y;
                            break;
                        }
                    }
                }
                QVERIFY(firstMarked >= 0);
                QVERIFY2(
                    inked.at(line - top - 1).second < firstMarked,
                    qPrintable(QStringLiteral("the background of line %1 covers line %2").arg(line).arg(line - 1)));
                Box()->MarkHits({});
            }

            // The top line of a scrolled box is drawn whole: its rows show
            // the ink they show one line further down.
            for (const int line : {1, 6}) {
                QStringList alone(lines.size());
                alone[line] = lines.at(line);
                const QList<int> atTop = InkRows(RenderedLines(alone, line));
                const QList<int> second = InkRows(RenderedLines(alone, line - 1));
                const QPair<int, int> topRows = InkedRows(atTop);
                const QPair<int, int> secondRows = InkedRows(second);
                QCOMPARE(topRows.second - topRows.first, secondRows.second - secondRows.first);
                QCOMPARE(atTop.mid(topRows.first, topRows.second - topRows.first + 1),
                         second.mid(secondRows.first, secondRows.second - secondRows.first + 1));
            }

            // Scrolled a line at a time, down and back up, with a hit on
            // every line: what is on the screen is what a whole repaint draws.
            Box()->setPlainText(lines.join(QLatin1Char('\n')));
            Box()->moveCursor(QTextCursor::End);  // the caret out of sight: its blinking is no difference
            TTextStretches everyLine;
            for (QTextBlock block = Box()->document()->firstBlock(); block.isValid(); block = block.next())
                everyLine.append({block.position() + 1, 3});
            Box()->MarkHits(everyLine);
            QScrollBar* bar = Box()->verticalScrollBar();
            bar->setValue(0);
            QCoreApplication::processEvents();
            QWidget* viewport = Box()->viewport();
            const QRect area(viewport->mapTo(&Viewer(), QPoint(0, 0)), viewport->size());
            // What the window holds on the screen: its backing store's picture.
            auto onScreen = [&] {
                QCoreApplication::processEvents();
                const QImage window = Viewer().backingStore()->handle()->toImage();
                const qreal ratio = Viewer().devicePixelRatioF();
                const QRect device(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                                   QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
                return window.copy(device).convertToFormat(QImage::Format_RGB32);
            };
            for (const int step : {1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1}) {
                bar->triggerAction(step > 0 ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
                const QImage painted = onScreen();
                const QImage whole = Viewer().grab(area).toImage().convertToFormat(QImage::Format_RGB32);
                QVERIFY2(painted == whole, qPrintable(QStringLiteral("scrolled to line %1: the screen differs from "
                                                                     "a whole repaint")
                                                          .arg(bar->value())));
            }
        }));
    }
};

LANTOR_TEST_MAIN(TViewerZoomTest)
#include "test_viewer_zoom.moc"
