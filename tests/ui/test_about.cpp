// The About page: the ten labels as laid out, and the five links handing
// exactly their target to the desktop.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FontFaces.h"

#include "support/ProgramFixture.h"

#include "ui/Unit1.h"
#include "ui/controls/Hints.h"

#include "store/TFDQuery.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>

namespace {

// Bit flags that the data rows combine with | and the test reads back with &. Bold | Italic, for
// instance, is stored as 3, so bold and italic are expected and underline is not.
enum TStyleFlag { Regular = 0, Bold = 1, Italic = 2, Underlined = 4 };

// Looks only at direct children of the About tab page. A label of that name nested deeper, or on
// another page, is not found, and the result is then null.
QLabel* AboutLabel(const TForm1& form, const QString& name) {
    return form.TabSheet3->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

// These five labels are clickable and each must hand one target to the desktop. PlainNames lists
// the other five, whose clicks must open nothing.
const QStringList LinkNames = {"Label5", "Label6", "Label7", "Label8", "Label9"};
const QStringList PlainNames = {"Label1", "Label2", "Label3", "Label4", "Label13"};

// True when the host is one of the three reserved example domains or a subdomain of one. The dot
// before the suffix stops a host that only ends in the same letters from matching. A mailto URL
// has an empty host, so it returns false.
bool OnReservedExampleDomain(const QUrl& url) {
    const QString host = url.host();
    const QStringList domains{QStringLiteral("example.com"), QStringLiteral("example.org"),
                              QStringLiteral("example.net")};
    return std::ranges::any_of(
        domains, [&host](const QString& domain) { return host == domain || host.endsWith(QLatin1Char('.') + domain); });
}

}  // namespace

// Every test builds its own program fixture, so the clicks, searches and recorded links of one
// test never carry into the next.
class TAboutTest : public QObject {
    Q_OBJECT

private slots:
    // One row per About label. An empty hint marks a plain label and a non-empty one marks a link,
    // and the test derives its cursor and hint expectations from that.
    void LabelsAreLaidOutAsDescribed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("caption");  // empty: the maker's own data, checked elsewhere
        QTest::addColumn<QString>("hint");

        const QString mail = QStringLiteral("E-mail küldése a készítőnek !");
        const QString web = QStringLiteral("Cím behívása Internet programba !");
        QTest::newRow("Label1") << "Label1" << 32 << 32 << int(Bold) << "Lantor összes költeménye"
                                << "";
        QTest::newRow("Label2") << "Label2" << 96 << 24 << int(Bold | Italic) << "Készítette: Dorvan."
                                << "";
        QTest::newRow("Label3") << "Label3" << 160 << 21 << int(Regular) << ""
                                << "";
        QTest::newRow("Label4") << "Label4" << 192 << 21 << int(Regular) << ""
                                << "";
        // Link rows carry the hint that the label shows. The mail link has its own hint, and the
        // three web links and the store link share another.
        QTest::newRow("Label5") << "Label5" << 218 << 21 << int(Underlined) << "" << mail;
        QTest::newRow("Label6") << "Label6" << 274 << 21 << int(Underlined) << "" << web;
        QTest::newRow("Label7") << "Label7" << 308 << 21 << int(Underlined) << "" << web;
        QTest::newRow("Label8") << "Label8" << 342 << 21 << int(Underlined) << "" << web;
        QTest::newRow("Label9") << "Label9" << 376 << 21 << int(Underlined) << "Android alkalmazások - Google Play "
                                << web;
        QTest::newRow("Label13") << "Label13" << 424 << 21 << int(Italic)
                                 << "Nyilvántartó programok fejlesztése Windows és Android eszközökre !"
                                 << "";
    }

    void LabelsAreLaidOutAsDescribed() {
        QFETCH(QString, name);
        QFETCH(int, top);
        QFETCH(int, pixelHeight);
        QFETCH(int, style);
        QFETCH(QString, caption);
        QFETCH(QString, hint);

        TProgramFixture fixture(TProgramStart::AboutPage);
        const QLabel* label = AboutLabel(fixture.Main(), name);
        QVERIFY(label);
        // All ten labels share left 12, width 646 and height 39. Only the top differs, from 32 for
        // the title to 424 for the last line.
        QCOMPARE(label->geometry(), QRect(12, top, 646, 39));
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
        QVERIFY(!label->autoFillBackground());
        // An empty caption skips only this comparison; the one-line and fits-the-width checks
        // below still apply to the label's actual text.
        if (!caption.isEmpty())
            QCOMPARE(label->text(), caption);
        QVERIFY(!label->text().contains(QLatin1Char('\n')));

        const QFont font = label->font();
        QCOMPARE(font.family(), ProgramTahomaFamily);
        QCOMPARE(font.pixelSize(), pixelHeight);
        QCOMPARE(font.bold(), bool(style & Bold));
        QCOMPARE(font.italic(), bool(style & Italic));
        QCOMPARE(font.underline(), bool(style & Underlined));

        // This one flag drives three expectations: a hint that is shown, a cursor set explicitly
        // (WA_SetCursor), and that cursor being the pointing hand.
        const bool isLink = !hint.isEmpty();
        QCOMPARE(HintOf(label), hint);
        QCOMPARE(ShowsHint(label), isLink);
        QCOMPARE(label->testAttribute(Qt::WA_SetCursor), isLink);
        if (isLink)
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        // The one-line box holds the whole caption at this size.
        QVERIFY2(QFontMetrics(font).horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }

    // children() keeps the order in which the labels were parented, which for sibling widgets is
    // also their stacking order. The title must come first and Label13 last.
    void LabelsAreInDrawingOrder() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        QStringList order;
        for (const QObject* child : fixture.Main().TabSheet3->children()) {
            if (qobject_cast<const QLabel*>(child))
                order.append(child->objectName());
        }
        QCOMPARE(order, (QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                                     "Label9", "Label13"}));
    }

    // Label1 and Label2 take palette roles, so their colours follow the system theme. The other
    // eight use fixed RGB shades that do not.
    void ColoursFollowTheSystemAndTheFixedShades() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        const auto textColour = [&](const char* name) {
            const QLabel* label = AboutLabel(fixture.Main(), QString::fromLatin1(name));
            return label->palette().color(label->foregroundRole());
        };
        // The palette is read from the main window rather than the labels, so a label that carries
        // its own colour for these roles fails the comparison.
        const QPalette system = fixture.Main().palette();
        QCOMPARE(textColour("Label1"), system.color(QPalette::Link));
        QCOMPARE(textColour("Label2"), system.color(QPalette::Highlight));
        for (const char* teal : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"})
            QVERIFY2(textColour(teal) == QColor(0, 128, 128), teal);
        QCOMPARE(textColour("Label13"), QColor(128, 0, 128));
    }

    // Checks only the form of the contact lines, so the data itself can change without the test
    // changing.
    void ContactLinesHaveTheirShape() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        // Postal code, town, street and house number, one line ending in ".".
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4} \\w+, \\w[\\w ]* \\d+[a-z]?\\.$"),
                                    QRegularExpression::UseUnicodePropertiesOption)
                     .match(fixture.Main().Label3->text())
                     .hasMatch(),
                 qPrintable(fixture.Main().Label3->text()));
        // Allows an optional plus sign, then digits, spaces, parentheses, slashes and dashes, and
        // requires a digit right before the closing period.
        QVERIFY2(QRegularExpression(QStringLiteral("^Tel\\.: \\+?[\\d ()/-]+\\d\\.$"))
                     .match(fixture.Main().Label4->text())
                     .hasMatch(),
                 qPrintable(fixture.Main().Label4->text()));
        QVERIFY(fixture.Main().Label5->text().startsWith(QStringLiteral("E-mail: ")));
    }

    void LinkHandsExactlyItsTargetToTheDesktop_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("mail") << "Label5"
                              << "mailto:dorvan@example.com";
        QTest::newRow("main site") << "Label6"
                                   << "http://www.example.com";
        QTest::newRow("second site") << "Label7"
                                     << "http://www.example.org";
        QTest::newRow("third site") << "Label8"
                                    << "http://www.example.net";
        QTest::newRow("store page") << "Label9"
                                    << "https://store.example.com/developer?id=Dorvan";
    }

    // openedLinks holds what the fixture caught instead of a real desktop open. Exactly one entry
    // shows that one click opens exactly once.
    void LinkHandsExactlyItsTargetToTheDesktop() {
        QFETCH(QString, name);
        QFETCH(QString, target);
        TProgramFixture fixture(TProgramStart::AboutPage);
        QTest::mouseClick(AboutLabel(fixture.Main(), name), Qt::LeftButton);
        QCOMPARE(fixture.openedLinks.size(), 1);
        QCOMPARE(fixture.openedLinks.first().toString(), target);
        QVERIFY(fixture.openedLinks.first().isValid());
        // Also guards the data: every web target must stay on a reserved example domain. A mailto
        // target has no host, so it passes by its scheme instead.
        QVERIFY(OnReservedExampleDomain(fixture.openedLinks.first()) ||
                fixture.openedLinks.first().scheme() == "mailto");
    }

    void LinkTargetsMatchWhatTheLinksShow() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        // Calls the handler directly instead of clicking, so this checks the handler's target
        // apart from the mouse path.
        fixture.Main().Label5Click();
        // The address is whatever follows the "E-mail: " prefix that ContactLinesHaveTheirShape
        // requires. The target must be exactly that address with "mailto:" in front.
        const QString address = fixture.Main().Label5->text().mid(QStringLiteral("E-mail: ").size());
        QCOMPARE(fixture.openedLinks.takeFirst().toString(), QStringLiteral("mailto:") + address);
        QVERIFY(address.endsWith(QStringLiteral("@example.com")) || address.endsWith(QStringLiteral("@example.org")) ||
                address.endsWith(QStringLiteral("@example.net")));

        // takeFirst removes each recorded link as it is read, so every pass of the loop sees only
        // the target of its own click.
        for (QLabel* site : {fixture.Main().Label6, fixture.Main().Label7, fixture.Main().Label8}) {
            QTest::mouseClick(site, Qt::LeftButton);
            const QUrl url = fixture.openedLinks.takeFirst();
            QCOMPARE(url.toString(), site->text());
            QVERIFY(OnReservedExampleDomain(url));
            // An empty path also rules out a trailing slash, which the earlier check against the
            // shown caption would otherwise have to allow for.
            QCOMPARE(url.path(), QString());  // the root page of the site
        }

        fixture.Main().Label9Click();
        const QUrl store = fixture.openedLinks.takeFirst();
        QCOMPARE(store.scheme(), QStringLiteral("https"));
        QVERIFY(OnReservedExampleDomain(store));
        // Label9's caption describes the store page instead of giving its address. Unlike the
        // three site labels, its text must not contain the target.
        QVERIFY(!fixture.Main().Label9->text().contains(store.toString()));
    }

    void LinkWorksTheSameOnEveryClickAndChangesNothing() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        const QString caption = fixture.Main().Label6->text();
        QTest::mouseClick(fixture.Main().Label6, Qt::LeftButton);
        // The second click comes 10 ms after the double-click interval, so Qt treats it as a new
        // single click and not the second half of a double click.
        QTest::mouseClick(fixture.Main().Label6, Qt::LeftButton, {}, {}, QTest::mouseDoubleClickInterval + 10);
        QCOMPARE(fixture.openedLinks.size(), 2);
        QCOMPARE(fixture.openedLinks.at(0), fixture.openedLinks.at(1));
        QCOMPARE(fixture.Main().Label6->text(), caption);
        // Index 2 is the About page; following a link must not switch pages.
        QCOMPARE(fixture.Main().PageControl1->currentIndex(), 2);
    }

    void OtherMouseButtonsOpenNothing() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        // Only the left button may open a link.
        QTest::mouseClick(fixture.Main().Label7, Qt::RightButton);
        QTest::mouseClick(fixture.Main().Label7, Qt::MiddleButton);
        // Pressed on the link, released elsewhere: no click.
        QTest::mousePress(fixture.Main().Label7, Qt::LeftButton);
        // The release at (-5, -5) lies outside the label, so it must cancel the press, as a push
        // button would.
        QTest::mouseRelease(fixture.Main().Label7, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(fixture.openedLinks, QList<QUrl>());
    }

    void ClicksOnPlainLabelsDoNothing() {
        TProgramFixture fixture(TProgramStart::AboutPage);
        for (const QString& name : PlainNames) {
            QLabel* label = AboutLabel(fixture.Main(), name);
            const QString caption = label->text();
            QTest::mouseClick(label, Qt::LeftButton);
            QTest::mouseDClick(label, Qt::LeftButton);
            QCOMPARE(label->text(), caption);
        }
        QCOMPARE(fixture.openedLinks, QList<QUrl>());
        QCOMPARE(fixture.Main().PageControl1->currentIndex(), 2);
    }

    void NoRegisteredProgramIsReportedByNothing() {
        // The real desktop, with no program to open anything: PATH is empty so
        // no helper can be found, and the link must neither complain nor fail.
        const QByteArray path = qgetenv("PATH");
        // PATH is restored before any comparison runs, so a failing check cannot leave it empty
        // for the tests that follow.
        qputenv("PATH", "");
        // This fixture neither starts on the About page nor records links. Bemutatkozs1Click must
        // switch to the page, which the later check expects at index 2.
        const TProgramFixture fixture(TProgramStart::Shown);
        TForm1& form = fixture.Main();
        form.Bemutatkozs1Click();
        // The answerer collects the text of every message box raised while it exists. An empty
        // list means no link reported a failure.
        TMessageBoxAnswerer answerer;
        for (const QString& name : LinkNames)
            QTest::mouseClick(AboutLabel(form, name), Qt::LeftButton);
        // Gives any asynchronous open attempt, or the error box it might raise, time to appear
        // before the checks.
        QTest::qWait(100);
        qputenv("PATH", path);
        QCOMPARE(answerer.Texts(), QStringList());
        QCOMPARE(form.PageControl1->currentIndex(), 2);
        QVERIFY(form.isVisible());
    }

    void VisitingThePageLeavesTheListAsItWas() {
        TProgramFixture fixture;
        TForm1& form = fixture.Main();
        // Recording is switched on before Start, so the link click below never reaches the
        // desktop.
        fixture.RecordOpenedLinks();
        fixture.Start(TProgramStart::Shown);
        // Moves seven rows from the start position, so a reset to the first row on the way back
        // would show as a changed RecNo.
        form.FDQuery1->MoveBy(7);
        const int row = form.FDQuery1->RecNo();
        const int count = form.FDQuery1->RecordCount();
        // The text is typed but not searched for; it must survive the two page switches unchanged.
        form.Edit1->setText(QStringLiteral("tavasz"));
        form.Bemutatkozs1Click();
        form.Label6Click();
        // Lexikon1Click must bring back page 0, and the cursor row, record count and typed text
        // must all be as they were before the About visit.
        form.Lexikon1Click();
        QCOMPARE(form.PageControl1->currentIndex(), 0);
        QCOMPARE(form.FDQuery1->RecNo(), row);
        QCOMPARE(form.FDQuery1->RecordCount(), count);
        QCOMPARE(form.Edit1->text(), QStringLiteral("tavasz"));
    }
};

LANTOR_TEST_MAIN(TAboutTest)
#include "test_about.moc"
