// The status bar clock: the regional short date and long time, the date
// alone at midnight, the formats read again on the system's notice, and the
// clock going on after a failing tick.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramFixture.h"

#include "ui/Unit1.h"
#include "ui/controls/TClock.h"
#include "ui/controls/TStatusBar.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <ctime>
#include <stdexcept>

namespace {

const QLocale Hungarian(QLocale::Hungarian, QLocale::Hungary);
const QLocale AmericanEnglish(QLocale::English, QLocale::UnitedStates);

QDateTime At(int year, int month, int day, int hour, int minute, int second, int msec = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// The local date and time of `moment` as the C library works it out from
// the TZ the process runs with.
std::tm LocalTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// What the clock shows at `moment` with Hungarian regional settings, written
// out here without the toolkit: "2024. 03. 05. 13:04:05".
QString HungarianClockText(const std::tm& local) {
    return QStringLiteral("%1. %2. %3. %4:%5:%6")
        .arg(local.tm_year + 1900)
        .arg(local.tm_mon + 1, 2, 10, QLatin1Char('0'))
        .arg(local.tm_mday, 2, 10, QLatin1Char('0'))
        .arg(local.tm_hour)
        .arg(local.tm_min, 2, 10, QLatin1Char('0'))
        .arg(local.tm_sec, 2, 10, QLatin1Char('0'));
}

// Whether the regional settings the process was started with are Hungarian:
// the variables the system reads its date and time formats from.
bool RegionalSettingsAreHungarian() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("hu_HU"));
    }
    return false;
}

// The program's main window with the clock it makes for itself, after its
// first tick; `shown` is the clock panel, `before` and `after` bracket the
// moment it was written.
struct TFirstTick {
    QString shown;
    std::time_t before = 0;
    std::time_t after = 0;
};

TFirstTick WaitForTheFirstTick(const TForm1& form) {
    TFirstTick tick;
    tick.before = std::time(nullptr);
    if (QTest::qWaitFor([&form] { return !form.StatusBar1->PanelText(1).isEmpty(); }, 5000))
        tick.shown = form.StatusBar1->PanelText(1);
    tick.after = std::time(nullptr);
    return tick;
}

}  // namespace

class TClockTest : public QObject {
    Q_OBJECT

private slots:
    void DropsTheTimeZoneFromTheLongTimeFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zone last") << "H:mm:ss t"
                                   << "H:mm:ss";
        QTest::newRow("zone after AM/PM") << "h:mm:ss AP t"
                                          << "h:mm:ss AP";
        QTest::newRow("zone in brackets") << "HH:mm:ss (t)"
                                          << "HH:mm:ss";
        QTest::newRow("zone first") << "t HH:mm:ss"
                                    << "HH:mm:ss";
        QTest::newRow("zone in the middle") << "HH:mm t ss"
                                            << "HH:mm ss";
        QTest::newRow("long zone name") << "HH:mm:ss tttt"
                                        << "HH:mm:ss";
        QTest::newRow("quoted t kept") << "H 'at' mm"
                                       << "H 'at' mm";
        QTest::newRow("no zone") << "H:mm:ss"
                                 << "H:mm:ss";
    }

    void DropsTheTimeZoneFromTheLongTimeFormat() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(WithoutTimeZone(format), expected);
    }

    void WritesTheRegionalDateAndTime_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hu midnight") << Hungarian << At(2024, 3, 5, 0, 0, 0) << "2024. 03. 05.";
        QTest::newRow("hu one millisecond past midnight")
            << Hungarian << At(2024, 3, 5, 0, 0, 0, 1) << "2024. 03. 05. 0:00:00";
        QTest::newRow("hu afternoon") << Hungarian << At(2024, 3, 5, 13, 4, 5) << "2024. 03. 05. 13:04:05";
        QTest::newRow("hu last second of the year")
            << Hungarian << At(2023, 12, 31, 23, 59, 59, 999) << "2023. 12. 31. 23:59:59";
        QTest::newRow("en midnight") << AmericanEnglish << At(2024, 12, 31, 0, 0, 0) << "12/31/24";
        QTest::newRow("en afternoon") << AmericanEnglish << At(2024, 3, 5, 13, 4, 5) << "3/5/24 1:04:05 PM";
        QTest::newRow("en just after noon") << AmericanEnglish << At(2024, 3, 5, 12, 0, 0) << "3/5/24 12:00:00 PM";
    }

    void WritesTheRegionalDateAndTime() {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        QCOMPARE(ClockText(moment, TClockFormats::Of(locale)), expected);
    }

    void ShowsTheFormatsOfTheRegionalSettingsItWasGiven() {
        TClock clock(nullptr);
        QLocale regional = Hungarian;
        clock.SetSources([] { return At(2024, 3, 5, 13, 4, 5); }, [&regional] { return regional; });
        QCOMPARE(clock.Text(), QStringLiteral("2024. 03. 05. 13:04:05"));
        // The settings change, but nobody announced it: the formats stay.
        regional = AmericanEnglish;
        QCOMPARE(clock.Text(), QStringLiteral("2024. 03. 05. 13:04:05"));
        clock.ReadRegionalSettings();
        QCOMPARE(clock.Text(), QStringLiteral("3/5/24 1:04:05 PM"));
    }

    void TickWritesTheClockPanel() {
        const TProgramFixture fixture;
        TForm1& form = fixture.Main();
        QDateTime now = At(2024, 3, 5, 0, 0, 0);
        form.Clock()->SetSources([&now] { return now; }, [] { return Hungarian; });
        form.Timer1Timer();
        QCOMPARE(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05."));
        now = At(2024, 3, 5, 0, 0, 1);
        form.Timer1Timer();
        QCOMPARE(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 0:00:01"));
    }

    void ReadsTheFormatsAgainWhenTheSystemAnnouncesAChange() {
        const TProgramFixture fixture(TProgramStart::Shown);
        TForm1& form = fixture.Main();
        QLocale regional = Hungarian;
        form.Clock()->SetSources([] { return At(2024, 3, 5, 13, 4, 5); }, [&regional] { return regional; });
        form.Timer1Timer();
        QCOMPARE(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 13:04:05"));

        regional = AmericanEnglish;
        form.Timer1Timer();
        QCOMPARE(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 13:04:05"));

        // The notice reaches the application, which passes it to its windows.
        QEvent notice(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &notice);
        form.Timer1Timer();
        QCOMPARE(form.StatusBar1->PanelText(1), QStringLiteral("3/5/24 1:04:05 PM"));
    }

    void TimerWritesThePanelAboutEverySecond() {
        const TProgramFixture fixture;
        TForm1& form = fixture.Main();
        QCOMPARE(form.StatusBar1->PanelText(1), QString());
        QCOMPARE(form.Timer1->interval(), 1000);
        QVERIFY(form.Timer1->isActive());
        QDateTime now = At(2024, 3, 5, 8, 0, 0);
        form.Clock()->SetSources([&now] { return now; }, [] { return Hungarian; });
        QTRY_COMPARE_WITH_TIMEOUT(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 8:00:00"), 3000);
        now = At(2024, 3, 5, 8, 0, 1);
        QTRY_COMPARE_WITH_TIMEOUT(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 8:00:01"), 3000);
    }

    void FailingTickShowsTheErrorMessageAndTheClockGoesOn() {
        const TProgramFixture fixture(TProgramStart::Shown);
        TForm1& form = fixture.Main();
        bool failing = true;
        form.Clock()->SetSources(
            [&failing] {
                if (failing)
                    throw std::runtime_error("Az óra nem olvasható");
                return At(2024, 3, 5, 9, 30, 0);
            },
            [] { return Hungarian; });

        // The message stays up for more than two ticks; the failing clock must
        // not pile up further messages behind it.
        TMessageBoxAnswerer answerer({}, [](TSeenMessage&) { QTest::qWait(2200); });
        QTRY_COMPARE_WITH_TIMEOUT(answerer.Seen().size(), 1, 3000);
        const TSeenMessage& message = answerer.Seen().first();
        QCOMPARE(message.text, QStringLiteral("Az óra nem olvasható."));
        QCOMPARE(message.caption, QStringLiteral("test_clock"));  // the program file's name
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});

        failing = false;
        QTRY_COMPARE_WITH_TIMEOUT(form.StatusBar1->PanelText(1), QStringLiteral("2024. 03. 05. 9:30:00"), 3000);
        QCOMPARE(answerer.Seen().size(), 1);
        QVERIFY(form.Timer1->isActive());
    }

    // The viewer's modal loop handles the clock's ticks too.
    void KeepsTickingWhileTheViewerIsOpen() {
        const TProgramFixture fixture(TProgramStart::Shown);
        TForm1& form = fixture.Main();
        int second = 0;
        form.Clock()->SetSources([&second] { return At(2024, 3, 5, 10, 0, second++); }, [] { return Hungarian; });
        QStringList seen;
        QTimer::singleShot(0, &form, [&] {
            const auto closeViewer = qScopeGuard([&] { fixture.Viewer().reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(form.StatusBar1->PanelText(1) == QStringLiteral("2024. 03. 05. 10:00:00"), 3000);
            seen.append(form.StatusBar1->PanelText(1));
            QTRY_VERIFY_WITH_TIMEOUT(form.StatusBar1->PanelText(1) == QStringLiteral("2024. 03. 05. 10:00:01"), 3000);
            seen.append(form.StatusBar1->PanelText(1));
            seen.append(QApplication::activeModalWidget() == &fixture.Viewer() ? QStringLiteral("viewer open")
                                                                               : QStringLiteral("viewer closed"));
        });
        form.DBGrid1DblClick();
        QCOMPARE(seen, (QStringList{"2024. 03. 05. 10:00:00", "2024. 03. 05. 10:00:01", "viewer open"}));
    }

    // The clock the program makes for itself, with no source replaced: its
    // time of day is the local one of the system clock, in the time zone the
    // process runs in. CTest runs this once more in Budapest's time zone
    // (test_clock_budapest), where the local hour is never the UTC one.
    void TheProgramsClockShowsTheLocalTimeOfTheSystemClock() {
        const TProgramFixture fixture;
        TForm1& form = fixture.Main();
        const TFirstTick tick = WaitForTheFirstTick(form);
        const QRegularExpressionMatch time =
            QRegularExpression(QStringLiteral("(\\d{1,2}):(\\d{2}):(\\d{2})")).match(tick.shown);
        QVERIFY2(time.hasMatch(), qPrintable(tick.shown));
        const QString zone = qEnvironmentVariable("TZ");
        if (!zone.isEmpty() && zone != QLatin1String("UTC"))
            QVERIFY2(LocalTimeOf(tick.after).tm_gmtoff != 0, "the time zone the test runs in is not in effect");
        QStringList expected;
        for (std::time_t moment = tick.before - 1; moment <= tick.after; ++moment) {
            const std::tm local = LocalTimeOf(moment);
            expected.append(QStringLiteral("%1:%2:%3")
                                .arg(local.tm_hour)
                                .arg(local.tm_min, 2, 10, QLatin1Char('0'))
                                .arg(local.tm_sec, 2, 10, QLatin1Char('0')));
        }
        const QString shownTime =
            QStringLiteral("%1:%2:%3").arg(time.captured(1).toInt()).arg(time.captured(2), time.captured(3));
        QVERIFY2(expected.contains(shownTime),
                 qPrintable(
                     QStringLiteral("shown %1, local time %2").arg(tick.shown, expected.join(QStringLiteral(" or ")))));
    }

    // The clock's formats are the system's regional settings: started with
    // Hungarian ones (test_clock_budapest), it writes the Hungarian short date
    // and long time.
    void TheProgramsClockWritesInTheSystemsRegionalFormats() {
        if (!RegionalSettingsAreHungarian())
            QSKIP("needs Hungarian regional settings; test_clock_budapest runs it with them");
        const TProgramFixture fixture;
        TForm1& form = fixture.Main();
        const TFirstTick tick = WaitForTheFirstTick(form);
        QStringList expected;
        for (std::time_t moment = tick.before - 1; moment <= tick.after; ++moment)
            expected.append(HungarianClockText(LocalTimeOf(moment)));
        QVERIFY2(
            expected.contains(tick.shown),
            qPrintable(QStringLiteral("shown %1, expected %2").arg(tick.shown, expected.join(QStringLiteral(" or ")))));
    }
};

LANTOR_TEST_MAIN(TClockTest)
#include "test_clock.moc"
