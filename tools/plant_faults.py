#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants small deliberate faults in the program, one at a time, and tells
which of them the test suite catches.

    python3 tools/plant_faults.py [--commit REV] [--worktree DIR] [--timeout S] [--jobs N] [--only NAME ...]
                                  [--with-package] [--every-catch] [--list]

It checks out REV (default: HEAD) into a separate git worktree, so the work
tree you are in is never touched, builds it and runs the whole suite once as
it is: the tests that fail there already count for nothing. Then, for each
fault of the table below, it replaces one piece of text in one file, rebuilds,
runs the tests (end-to-end ones included) with a time-out per test, puts the
file back and prints whether some test that passed before now fails. A fault
whose text is not found exactly once at REV is reported as not applicable.
The quick tests run first and the end-to-end tests only when none of them
fails, and a run stops at the first test that catches the fault; with
--every-catch each fault gets the whole suite, and every test that catches
it is named.

The package tests (CTest label "package": a .deb installed into a fresh
Debian root) are left out unless --with-package is given: they take minutes
each and test the packaging, which no fault of the table touches. The build
goes through ccache when it is installed.

This is a developer's measuring tool, not a test: it takes a build and a
suite run per fault (a minute or two for a fault the quick tests catch, some
five minutes for one only the end-to-end tests catch or none, on two cores)
and is kept out of CI.
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import time

REPO = pathlib.Path(__file__).resolve().parents[1]

# name, file, text at the commit, text of the fault, what the user would see;
# where the code has moved between commits, ALTERNATIVES below holds the
# other places the same fault is planted at.
FAULTS = [
    ("fetch-49", "store/TFDQuery.h",
     "static constexpr int FetchBatchSize = 50;", "static constexpr int FetchBatchSize = 49;",
     "the cursor fetches 49 rows a batch instead of 50"),
    ("tooltip-4000", "ui/TTooltips.h",
     "TooltipDisplayTime = 2500;", "TooltipDisplayTime = 4000;",
     "a tooltip stays 4,000 ms instead of 2,500"),
    ("date-column-160", "ui/TDBGrid.cpp",
     '{"DATUM", QStringLiteral("Készült"), 180},', '{"DATUM", QStringLiteral("Készült"), 160},',
     "the grid's date column is 160 pixels wide instead of 180"),
    ("title-Cim", "ui/TDBGrid.cpp",
     '{"CIM", QStringLiteral("Cím"), 450},', '{"CIM", QStringLiteral("Cim"), 450},',
     'the grid\'s first column is titled "Cim" instead of "Cím"'),
    ("count-plus-one", "ui/Unit1Search.cpp",
     "    FDQuery1->Open();\n    Label12->setText(QString::number(FDQuery1->RecordCount()));",
     "    FDQuery1->Open();\n    Label12->setText(QString::number(FDQuery1->RecordCount() + 1));",
     "the hit counter shows one more than the hits of a search"),
    ("enter-searches", "ui/Unit1Search.cpp",
     "    connect(BitBtn2, &QPushButton::clicked,",
     "    connect(Edit1, &QLineEdit::returnPressed, this, [this] { RunHandler([this] { BitBtn1Click(); }); });\n"
     "    connect(BitBtn2, &QPushButton::clicked,",
     "Enter in the phrase field starts a search"),
    ("exit-prompt-stays", "ui/Unit1.cpp",
     "        TApplication::Instance()->Terminate();\n    }\n    StatusBar1->SetPanelText(0, QString());\n",
     "        TApplication::Instance()->Terminate();\n    }\n",
     "the hint line keeps the exit prompt after the menu's exit question"),
    ("repeat-after-500", "ui/TDBNavigator.h",
     "InitRepeatPause = 400;", "InitRepeatPause = 500;",
     "a held step button starts repeating after 500 ms instead of 400"),
    ("viewer-date-lower", "ui/Unit2.cpp",
     "QRect(7, 56, 396, 18)", "QRect(7, 58, 396, 18)",
     "the viewer's date label sits 2 pixels lower"),
    ("search-skips-dates", "store/Statements.cpp",
     'QStringLiteral(" or DATUM like ")', 'QStringLiteral(" or CIM like ")',
     "a search no longer looks at the dates"),
    ("western-code-page", "store/CodePage.cpp",
     '"CP1250"', '"CP1252"',
     "titles and dates pass the western code page, which lacks Ő and ű"),
    ("field-not-emptied", "ui/Unit1.cpp",
     "    Edit1->clear();\n    Label12->setText(QString::number(FDQuery1->RecordCount()));\n"
     "    Label12->adjustSize();\n    PageControl1",
     "    Label12->setText(QString::number(FDQuery1->RecordCount()));\n"
     "    Label12->adjustSize();\n    PageControl1",
     "start-up leaves the search field's design-time text"),
    ("exit-keeps-file", "ui/Unit1.cpp",
     "    if (FileExists(DatabasePath()))\n        QFile::remove(DatabasePath());\n", "",
     "a confirmed exit leaves the extracted database file behind"),
    ("clock-every-2s", "ui/Unit1Clock.cpp",
     "Timer1->setInterval(1000);", "Timer1->setInterval(2000);",
     "the clock ticks every 2 seconds"),
    ("exit-default-no", "app/Dialogs.cpp",
     "box.setDefaultButton(QMessageBox::Yes);", "box.setDefaultButton(QMessageBox::No);",
     "the exit question has No as its default button"),
    # --- start-up and shutdown ---
    ("toolkit-reads-command-line", "app/main.cpp",
     "int toolkitArgumentCount = argc > 0 ? 1 : 0;", "int toolkitArgumentCount = argc;",
     "the command line retitles, mirrors or restyles the program (-qwindowtitle, -reverse, -style)"),
    ("failure-does-not-end", "app/Dialogs.cpp",
     "    box.exec();\n    application->Terminate();", "    box.exec();",
     "a start-up that failed goes on to the main window instead of ending"),
    ("missing-resource-unreported", "app/Lifecycle.cpp",
     "        ReportFailedStep(\"reading the embedded anthology\", NoResourceMessage);",
     "        (void)NoResourceMessage;",
     "a program without its anthology says only \"Hiba történt - 2 !\""),
    ("start-on-search-page", "ui/Unit1.cpp",
     "    ShowHitCount();\n    PageControl1->setCurrentIndex(0);\n}", "    ShowHitCount();\n    PageControl1->setCurrentIndex(1);\n}",
     "the program starts with the search page in front"),
    ("no-closes-the-window", "ui/Unit1.cpp",
     "        event->ignore();", "        event->accept();",
     "No to the exit question by the close button closes the window all the same"),
    ("menu-exit-does-not-end", "ui/Unit1.cpp",
     "    CloseAnthology(*FDQuery1, *FDConnection1, DatabasePath());\n    TApplication::Instance()->Terminate();",
     "    CloseAnthology(*FDQuery1, *FDConnection1, DatabasePath());",
     "Yes in the menu exit closes the database but leaves the program running"),
    ("end-request-closes-windows", "app/TApplication.cpp",
     "        exit(0);", "        quit();",
     "after Yes in the menu exit the question comes up a second time"),
    ("exit-code-1", "app/main.cpp",
     "    application.Run(forms.form1.get());\n    return 0;", "    application.Run(forms.form1.get());\n    return 1;",
     "the program ends with exit code 1"),
    ("title-keeps-capitals", "app/TApplication.cpp",
     "    return name.left(1) + name.mid(1).toLower();", "    return name;",
     "the messages' caption keeps the program file's capitals: LANTOR instead of Lantor"),
    ("full-stop-after-bang", "app/TApplication.cpp",
     "text.back().unicode() > u'.'", "text.back().unicode() != u'.'",
     "the error message puts a full stop after a closing \"!\" or \")\" too"),
    # --- the database and its extraction ---
    ("file-name-capitals", "store/EmbeddedDatabase.h",
     'DatabaseFileSuffix = QStringLiteral("/LR_ov.db");', 'DatabaseFileSuffix = QStringLiteral("/LR_OV.db");',
     "the extracted file is called LR_OV.db"),
    ("old-file-keeps-its-tail", "store/EmbeddedDatabase.cpp",
     "if (!created && ::ftruncate(file.Get(), 0) != 0)", "if (!created && false)",
     "a longer file left by an earlier run keeps its tail after the anthology"),
    ("resource-name-case-sensitive", "store/EmbeddedDatabase.cpp",
     "if (entry.compare(name, Qt::CaseInsensitive) == 0)", "if (entry.compare(name, Qt::CaseSensitive) == 0)",
     "the embedded database is found only by its exact spelling"),
    ("hard-link-written-through", "store/EmbeddedDatabase.cpp",
     "return S_ISREG(status.st_mode) && status.st_nlink == 1;", "return S_ISREG(status.st_mode);",
     "a hard link at the database path is emptied and written, and so is the file it shares"),
    ("symlink-followed", "store/EmbeddedDatabase.cpp",
     "constexpr int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;",
     "constexpr int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;",
     "a symbolic link at the database path is followed and the file it leads to overwritten"),
    # --- the cursor and its statements ---
    ("count-is-first-batch", "store/TFDQuery.cpp",
     "v_recordCount = AllFetched() ? FetchedCount() : ReadRecordCount();", "v_recordCount = FetchedCount();",
     "the hit counter shows 50 for the whole anthology"),
    ("locking-normal", "store/TFDConnection.cpp",
     '{"locking_mode", "LockingMode", "Exclusive"},', '{"locking_mode", "LockingMode", "Normal"},',
     "the engine releases its lock on the file between reads"),
    ("trailing-blanks-kept", "store/TFDQuery.cpp",
     "text.at(end - 1).unicode() < 0x21", "text.at(end - 1).unicode() < 0x20",
     "titles, dates and texts keep their trailing blanks"),
    ("text-passes-code-page", "store/TFDQuery.cpp",
     "    if (def.kind == TFieldKind::WideMemo)\n        return text;", "    if (def.kind == TFieldKind::Blob)\n        return text;",
     "the poem's text loses the characters code page 1250 lacks"),
    ("back-to-first-sets-bof", "store/TFDQuery.cpp",
     "bof = v_current + distance < 0;", "bof = v_current + distance <= 0;",
     "stepping back onto the first row disables first and prior at once"),
    ("empty-result-not-eof", "store/TFDQuery.cpp",
     "    v_eof = v_rows.isEmpty();\n    emit ActiveChanged();", "    v_eof = false;\n    emit ActiveChanged();",
     "after a search without hits next and last are enabled"),
    ("engine-error-tags", "store/TDatabaseError.cpp",
     '"[LantorStore][Phys][SQLite] ERROR: "', '"[LantorStore][SQLite] ERROR: "',
     "the engine's errors lose their [Phys] tag"),
    ("open-does-not-connect", "store/TFDQuery.cpp",
     "    v_connection->Connect();\n\n    try {", "\n    try {",
     "opening the cursor while disconnected fails instead of connecting first"),
    ("connect-does-not-create", "store/TFDConnection.cpp",
     "SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW", "SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW",
     "connecting to a path without a file fails instead of creating it"),
    ("disconnect-leaves-cursor-open", "store/TFDQuery.cpp",
     "        connect(v_connection, &TFDConnection::AboutToDisconnect, this, &TFDQuery::Close);",
     "        (void)&TFDQuery::Close;",
     "disconnecting leaves the cursor open over a closed connection"),
    # --- the main window ---
    ("same-page-moves-focus", "ui/Unit1.cpp",
     "    if (PageControl1->currentIndex() == index)\n        return;\n", "",
     "choosing the page already in front moves the focus into it all the same"),
    ("right-key-stays", "ui/controls/TDBGrid.cpp",
     "grid.MoveToColumn(grid.CurrentVisualColumn() + 1); };",
     "grid.MoveToColumn(grid.CurrentVisualColumn()); };",
     "Right does nothing in the grid"),
    ("window-background-white", "ui/Unit1.cpp",
     "client->setBackgroundRole(QPalette::Button);", "client->setBackgroundRole(QPalette::Base);",
     "the main window's background is the white of text boxes, not the 3-D face"),
    ("window-can-be-maximised", "ui/Unit1.cpp",
     "Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);",
     "Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);",
     "the main window can be maximised"),
    ("menu-item-disabled", "ui/Unit1.cpp",
     "    N1 = Lehetsgek1->addSeparator();", "    N1 = Lehetsgek1->addSeparator();\n    Bemutatkozs1->setEnabled(false);",
     "the menu's \"Bemutatkozás\" entry is greyed out"),
    ("no-grid-lines", "ui/controls/TDBGrid.cpp",
     "    setShowGrid(true);", "    setShowGrid(false);",
     "the grid draws no lines between its cells"),
    ("rows-twice-as-high", "ui/controls/TDBGrid.cpp",
     "v_indicator->setDefaultSectionSize(fontMetrics().height() + 5);",
     "v_indicator->setDefaultSectionSize(2 * fontMetrics().height() + 5);",
     "each grid row is two lines high"),
    ("triangle-on-next-row", "ui/controls/TGridHeaders.cpp",
     "    if (logicalIndex != v_currentRow)\n        return;", "    if (logicalIndex != v_currentRow + 1)\n        return;",
     "the indicator's triangle marks the row below the current one"),
    ("columns-not-movable", "ui/controls/TDBGrid.cpp",
     "    titles->setSectionsMovable(true);", "    titles->setSectionsMovable(false);",
     "a column cannot be moved by dragging its title"),
    ("columns-fixed-width", "ui/controls/TDBGrid.cpp",
     "    titles->setSectionResizeMode(QHeaderView::Interactive);", "    titles->setSectionResizeMode(QHeaderView::Fixed);",
     "a column cannot be widened by dragging the border between two titles"),
    ("tab-does-not-wrap", "ui/controls/TDBGrid.cpp",
     "        MoveCursorBy(1);\n        MoveToColumn(0);", "        MoveToColumn(0);",
     "Tab in the last column goes back to the first column of the same row"),
    ("page-up-one-row", "ui/controls/TDBGrid.cpp",
     "{Qt::Key_PageUp, PageUp, ToTopRow}", "{Qt::Key_PageUp, StepUp, ToTopRow}",
     "Page Up moves one row instead of a page"),
    # --- the search page ---
    ("search-trims-phrase", "ui/Unit1Search.cpp",
     "    const QString phrase = Edit1->text();", "    const QString phrase = Edit1->text().trimmed();",
     "a phrase's blanks at either end are dropped before the search"),
    ("search-stays-on-page", "ui/Unit1Search.cpp",
     "    FDQuery1->Open();\n    ShowHitCount();\n    SelectPage(0);", "    FDQuery1->Open();\n    ShowHitCount();",
     "after a search the search page stays in front"),
    ("reset-keeps-phrase", "ui/Unit1Search.cpp",
     "    FDQuery1->Open();\n    Edit1->clear();\n    ShowHitCount();", "    FDQuery1->Open();\n    ShowHitCount();",
     "a reset leaves the phrase in the field"),
    ("plain-wait-pointer", "ui/Unit1Search.cpp",
     "QApplication::setOverrideCursor(DatabaseWaitCursor());", "QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));",
     "a search shows the plain hourglass, not the one with SQL"),
    ("wait-pointer-stays", "ui/Unit1Search.cpp",
     "~TDatabaseWaitCursor() { QApplication::restoreOverrideCursor(); }", "~TDatabaseWaitCursor() {}",
     "the wait pointer stays after a search"),
    ("dividers-sunken", "ui/Unit1Search.cpp",
     "divider->setFrameStyle(QFrame::Panel | QFrame::Raised);", "divider->setFrameStyle(QFrame::Panel | QFrame::Sunken);",
     "the search page's dividers are drawn sunken"),
    ("disabled-picture-as-enabled", "ui/controls/TBitBtn.cpp",
     "const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;", "const QIcon::Mode mode = QIcon::Normal;",
     "a disabled picture button shows its picture in colour, not its greyed twin"),
    # --- the viewer ---
    ("memo-compares-stored-text", "ui/controls/TBindSourceDB.cpp",
     "    const bool newText = normalized != ShownText(v_target);",
     "    const bool newText = text != ShownText(v_target);",
     "a CR LF poem shown again (a refresh of the same row) loses its scroll position, caret and selection"),
    ("memo-no-mouse-selection", "ui/Unit2.cpp",
     "setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)",
     "setTextInteractionFlags(Qt::TextSelectableByKeyboard)",
     "the poem's text cannot be selected with the mouse"),
    ("memo-no-wrap", "ui/Unit2.cpp",
     "Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);", "Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);",
     "a line longer than the text box runs off its right edge instead of wrapping"),
    ("memo-scroll-bar-as-needed", "ui/Unit2.cpp",
     "Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);",
     "Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);",
     "a short poem's text box has no scroll bar"),
    ("viewer-date-not-italic", "ui/Unit2.cpp",
     "Panel1->setFont(TahomaFont(15, TFontStyle::BoldItalic));", "Panel1->setFont(TahomaFont(15, TFontStyle::Bold));",
     "the viewer's date is bold but not italic"),
    ("header-panel-sunken", "ui/Unit2.cpp",
     "qDrawShadePanel(&painter, rect(), palette(), false, 1);", "qDrawShadePanel(&painter, rect(), palette(), true, 1);",
     "the viewer's panels are drawn sunken instead of raised"),
    ("arrows-not-greyed", "ui/controls/TDBNavigator.cpp",
     'return NormalAndDisabled(base + QStringLiteral(".png"), base + QStringLiteral("_disabled.png"));',
     'return NormalAndDisabled(base + QStringLiteral(".png"), base + QStringLiteral(".png"));',
     "a disabled navigator button shows its arrow as if enabled"),
    ("navigator-error-uncaught", "ui/controls/TDBNavigator.cpp",
     "[this, kind] { RunHandler([this, kind] { BtnClick(kind); }); }", "[this, kind] { BtnClick(kind); }",
     "a navigator move that fails ends the program instead of showing the error"),
    ("repeat-clock-twice-as-slow", "ui/controls/TDBNavigator.cpp",
     "void Start(int milliseconds) override { v_timer.start(milliseconds); }",
     "void Start(int milliseconds) override { v_timer.start(2 * milliseconds); }",
     "a held step button waits 800 ms before it repeats, then steps every 200 ms"),
    ("viewer-size-grip", "ui/Unit2.cpp",
     "    setSizeGripEnabled(false);", "    setSizeGripEnabled(true);",
     "the viewer of fixed size shows a size grip in its corner"),
    ("memo-no-context-menu", "ui/Unit2.cpp",
     "    Memo1->setUndoRedoEnabled(false);", "    Memo1->setUndoRedoEnabled(false);\n    Memo1->setContextMenuPolicy(Qt::NoContextMenu);",
     "the text box offers no context menu to copy from"),
    # --- the About page ---
    ("links-open-nothing", "ui/Unit1About.cpp",
     "v_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };", "v_openUrl = [](const QUrl&) {};",
     "the links hand nothing to the desktop: no mail program, no browser"),
    ("links-green", "ui/Unit1About.cpp",
     "const QColor Teal(0, 128, 128);", "const QColor Teal(0, 128, 0);",
     "the About page's address and links are green instead of teal"),
    ("links-arrow-pointer", "ui/Unit1About.cpp",
     "label->setCursor(Qt::PointingHandCursor);", "label->setCursor(Qt::ArrowCursor);",
     "the pointer stays an arrow over the links"),
    ("link-opens-on-release-anywhere", "ui/controls/TLinkLabel.cpp",
     "v_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());",
     "v_pressed && event->button() == Qt::LeftButton;",
     "a link pressed and released outside it opens all the same"),
    ("second-site-with-path", "ui/Unit1About.cpp",
     'MakerSite2 = QStringLiteral("http://www.example.org");', 'MakerSite2 = QStringLiteral("http://www.example.org/");',
     "the second web link shows and opens an address with a path"),
    # --- the hint line, the tooltips and the clock ---
    ("no-tooltip-when-disabled", "ui/controls/TTooltips.cpp",
     "    if (!control || !ShowsHint(control))", "    if (!control || !control->isEnabled() || !ShowsHint(control))",
     "a disabled navigator button shows no tooltip"),
    ("tooltip-at-the-corner", "ui/controls/TTooltips.cpp",
     "QToolTip::showText(help->globalPos(), tip,", "QToolTip::showText(control->mapToGlobal(QPoint(0, 0)), tip,",
     "a tooltip comes up at the control's top left corner, not below the pointer"),
    ("tooltips-everywhere", "ui/Unit1Hints.cpp",
     "    SetShowHint(this, false);", "    SetShowHint(this, true);",
     "the grid, the tabs and the search buttons show tooltips"),
    ("tooltip-wakes-after-700", "ui/controls/TProgramStyle.h",
     "TooltipWakeUpDelay = 500;", "TooltipWakeUpDelay = 700;",
     "a tooltip comes up 700 ms after the pointer rests"),
    ("hint-split-at-last-bar", "ui/controls/Hints.cpp",
     "const qsizetype bar = hint.indexOf(QLatin1Char('|'));", "const qsizetype bar = hint.lastIndexOf(QLatin1Char('|'));",
     "a hint with two bars is split at the second"),
    ("hint-without-bar-has-no-long-part", "ui/controls/Hints.cpp",
     "        return {hint, hint};", "        return {hint, QString()};",
     "the About page's links leave the hint line empty"),
    ("hint-not-inherited", "ui/controls/Hints.cpp",
     "for (const QWidget* w = widget; w; w = w->parentWidget()) {\n        const QString hint",
     "for (const QWidget* w = widget; w; w = nullptr) {\n        const QString hint",
     "a control without a hint of its own does not show its container's"),
    ("separator-keeps-hint", "ui/controls/THintLine.cpp",
     "            if (action && action->isSeparator())\n                SetApplicationHint({});",
     "            if (action && action->isSeparator())\n                (void)action;",
     "the pointer on the menu's separator leaves the last entry's hint in the line"),
    ("hint-under-message-box", "ui/controls/THintLine.cpp",
     "if (MenuIsOpen() || MessageBoxIsUp())", "if (MenuIsOpen())",
     "the exit prompt gives way to the hint under the pointer while the question is open"),
    ("hint-line-right-aligned", "ui/controls/TStatusBar.cpp",
     "{500, Qt::AlignLeft | Qt::AlignVCenter},", "{500, Qt::AlignRight | Qt::AlignVCenter},",
     "the hint line writes its text against the right edge of its panel"),
    # --- the picture buttons, the navigator's arrows, the search page's labels, the viewer's panels ---
    ("prior-shows-next-arrow", "ui/controls/TDBNavigator.cpp",
     '{TNavigateBtn::nbPrior, "nbPrior", "prior"},', '{TNavigateBtn::nbPrior, "nbPrior", "next"},',
     "the viewer's Prior button shows the Next button's arrow"),
    ("search-button-shows-reset-hand", "ui/Unit1Search.cpp",
     'QStringLiteral(":/images/search_hand_left.bmp"), 144);', 'QStringLiteral(":/images/reset_hand_up.bmp"), 144);',
     "the search button shows the reset button's upward hand"),
    ("foto-shows-felolvas-picture", "ui/Unit2.cpp",
     'QStringLiteral(":/images/foto.bmp"),', 'QStringLiteral(":/images/felolvas.bmp"),',
     "the viewer's Fotó button shows the Felolvas button's picture"),
    ("button-picture-not-centred", "ui/controls/TBitBtn.cpp",
     "const int left = content.left() + (content.width() - picture.width() - Spacing - captionWidth) / 2;",
     "const int left = content.left() + 4;",
     "a picture button's picture and caption stand at its left edge instead of centred"),
    ("button-pictures-24", "ui/controls/TBitBtn.cpp",
     "setIconSize(QSize(16, 16));", "setIconSize(QSize(24, 24));",
     "the picture buttons draw their pictures 24 x 24 instead of 16 x 16"),
    ("search-labels-not-sized", "ui/Unit1Search.cpp",
     "    label->move(left, top);\n    label->adjustSize();\n", "    label->move(left, top);\n",
     "the search page's labels keep a default size: their captions are cut and sit lower"),
    ("phrase-field-13-pixels", "ui/Unit1Search.cpp",
     "Edit1->setFont(TahomaFont(11, TFontStyle::Bold));", "Edit1->setFont(TahomaFont(13, TFontStyle::Bold));",
     "the phrase field writes 13 pixels high instead of 11"),
    ("viewer-panels-window-colour", "ui/Unit2.cpp",
     "        setAutoFillBackground(true);\n        setBackgroundRole(QPalette::Button);\n",
     "        setAutoFillBackground(true);\n        setBackgroundRole(QPalette::Base);\n",
     "the viewer's panels are white instead of the 3-D face colour"),
    ("viewer-body-border-2", "ui/Unit2.cpp",
     "Panel2 = new TBevelPanel(this, 5);", "Panel2 = new TBevelPanel(this, 2);",
     "the viewer's body panel has a border of 2 pixels instead of 5"),
    # --- the clock ---
    ("clock-in-utc", "ui/controls/TClock.cpp",
     "v_now([] { return QDateTime::currentDateTime(); })", "v_now([] { return QDateTime::currentDateTimeUtc(); })",
     "the clock shows the time in UTC, an hour or two off for a reader in Hungary"),
    ("clock-c-locale", "ui/controls/TClock.cpp",
     "v_regionalSettings([] { return QLocale::system(); })", "v_regionalSettings([] { return QLocale::c(); })",
     "the clock ignores the regional settings and writes the C locale's formats"),
    ("clock-date-alone-each-minute", "ui/controls/TClock.cpp",
     "if (moment.time() == QTime(0, 0))", "if (moment.time().second() == 0)",
     "the clock shows the date alone at every full minute"),
    ("locale-change-ignored", "ui/Unit1Clock.cpp",
     "        v_clock->ReadRegionalSettings();", "        (void)v_clock;",
     "a change of the regional settings does not reach the clock"),
    # --- the grid's looks and wheel, the engine's waiting, the message boxes' owner ---
    ("grid-cells-bold", "ui/controls/TDBGrid.cpp",
     "    titles->setFont(titleFont);", "    setFont(titleFont);",
     "the grid's cells are drawn in bold, like the column titles"),
    ("grid-without-scroll-bar", "ui/controls/TDBGrid.cpp",
     "setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);", "setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);",
     "the grid shows no scroll bar, however long the list"),
    ("grid-cells-elided", "ui/controls/TDBGrid.cpp",
     "setTextElideMode(Qt::ElideNone);", "setTextElideMode(Qt::ElideRight);",
     "a title wider than its column ends in \"…\" instead of being cut at the column's edge"),
    ("wheel-one-row-a-turn", "ui/controls/TDBGrid.cpp",
     "        MoveCursorBy(-notches);", "        MoveCursorBy(notches > 0 ? -1 : 1);",
     "a quick turn of the wheel over several notches moves the grid one row only"),
    ("triangle-hollow", "ui/controls/TGridHeaders.cpp",
     "painter->setBrush(Qt::black);", "painter->setBrush(Qt::NoBrush);",
     "the indicator's triangle is an outline, not filled"),
    ("engine-waits-for-locks", "store/TFDConnection.cpp",
     "    for (const QString& pragma : ConnectPragmas()) {",
     "    sqlite3_busy_timeout(handle.get(), 5000);\n    for (const QString& pragma : ConnectPragmas()) {",
     "a start while another program holds the file hangs up to 5 s at each step instead of failing at once"),
    ("full-list-by-title", "store/Statements.h",
     'QStringLiteral("Select * from tbl_Data")', 'QStringLiteral("Select * from tbl_Data order by CIM")',
     "the full list comes in the order of the titles, not in the poems' own (chronological) order"),
    ("exit-question-tied-to-no-window", "app/Dialogs.cpp",
     "QApplication::activeWindow());", "nullptr);",
     "the exit question comes up in the screen's centre, tied to no window, not over the main window"),
    ("error-message-tied-to-no-window", "app/TApplication.cpp",
     "QMessageBox::Ok, activeWindow());", "QMessageBox::Ok, nullptr);",
     "the general error message comes up in the screen's centre, tied to no window, not over the main window"),
    # --- the wheel's parts of a notch, the message boxes' buttons, the viewer's marks and size ---
    ("wheel-parts-dropped", "ui/controls/TDBGrid.cpp",
     "v_wheelTurn += event->angleDelta().y();", "v_wheelTurn = event->angleDelta().y();",
     "a touchpad or fine-stepping wheel, which hands a notch over in parts, never moves the grid"),
    ("question-buttons-follow-theme", "ui/controls/TProgramStyle.cpp",
     "    case SH_DialogButtonLayout:\n        return QDialogButtonBox::WinLayout;\n", "",
     "under GTK's theme the exit question shows \"Nem\" before \"Igen\""),
    ("question-buttons-with-pictures", "ui/controls/TProgramStyle.cpp",
     "    case SH_DialogButtonBox_ButtonsHaveIcons:\n        return false;\n", "",
     "under a desktop theme the message boxes' buttons carry the theme's pictures"),
    ("hits-share-a-line-break", "ui/controls/TBindSourceDB.cpp",
     "std::max(shownAt.at(stretch.start), previousEnd);", "shownAt.at(stretch.start);",
     "two hits meeting at a CR LF line break both mark it, and their marks overlap"),
    ("ctrl-wheel-over-bar-pages", "ui/controls/TMemo.cpp",
     "    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {",
     "    if (false) {",
     "Ctrl with the wheel over the viewer's scroll bar pages the text instead of sizing it"),

]

FAILED_LINE = re.compile(r"^\s*\d+ - (\S+) \((.+)\)\s*$")


def run(command, cwd, log):
    """Runs a command, appending its output to the log; returns its exit code and output."""
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors="replace")
    with log.open("a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(command)}\n{result.stdout}\n")
    return result.returncode, result.stdout


def failing_tests(ctest_output):
    """The names of the tests that ctest lists as failed, with how each failed."""
    failed, listing = {}, False
    for line in ctest_output.splitlines():
        if line.startswith("The following tests FAILED"):
            listing = True
        elif listing:
            match = FAILED_LINE.match(line)
            if match:
                failed[match.group(1)] = match.group(2)
            elif line.strip():
                listing = False
    return failed


def make_worktree(commit, path):
    if path.exists():
        subprocess.run(["git", "worktree", "remove", "--force", str(path)], cwd=REPO, check=False)
        shutil.rmtree(path, ignore_errors=True)
    subprocess.run(["git", "worktree", "add", "--detach", str(path), commit], cwd=REPO, check=True,
                   stdout=subprocess.DEVNULL)


def build(tree, jobs, log):
    # Tried up to three times: a compiler or moc run now and then dies without
    # a word on a shared machine, and a fault that does not build counts for
    # nothing.
    for _ in range(3):
        code, _ = run(["cmake", "--build", str(tree / "build"), "-j", str(jobs)], tree, log)
        if code == 0:
            return True
    return False


def suite(tree, jobs, timeout, log, with_package, skip=(), first_catch=False):
    """The tests that fail, with how each failed. With `first_catch`, the
    quick tests (unit, app, widget, asset) run first and the end-to-end and
    package tests only when none of those fails, and each run stops at its
    first failure: enough to tell that a fault is caught, not by how many."""
    command = ["ctest", "--test-dir", str(tree / "build"), "-j", str(jobs), "--timeout", str(timeout)]
    if skip:
        command += ["-E", "^(" + "|".join(re.escape(name) for name in skip) + ")$"]
    left_out = [] if with_package else ["package"]
    if not first_catch:
        _, output = run(command + (["-LE", "|".join(left_out)] if left_out else []), tree, log)
        return failing_tests(output)
    for phase in (["-LE", "|".join(["e2e", "package"])], ["-L", "e2e"] if left_out else ["-L", "e2e|package"]):
        _, output = run(command + phase + ["--stop-on-failure"], tree, log)
        failed = failing_tests(output)
        if failed:
            return failed
    return {}


def configure_command(tree):
    command = ["cmake", "-S", str(tree), "-B", str(tree / "build")]
    if shutil.which("ccache"):
        command.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    return command


# Other places of a fault, for commits where its code lives elsewhere.
ALTERNATIVES = {
    # Code page 1250 became a table of its own: its Ő turned into the western
    # pages' Õ.
    "western-code-page": [("store/CodePage.cpp", "0x00D3, 0x00D4, 0x0150, 0x00D6,", "0x00D3, 0x00D4, 0x00D5, 0x00D6,")],
    "tooltip-4000": [("ui/TProgramStyle.h", "TooltipDisplayTime = 2500;", "TooltipDisplayTime = 4000;"),
                     ("ui/controls/TProgramStyle.h", "TooltipDisplayTime = 2500;", "TooltipDisplayTime = 4000;")],
    "exit-keeps-file": [("ui/Unit1.cpp", "    DeleteDatabaseFile(DatabasePath());\n", ""),
                        ("app/Lifecycle.cpp", "    DeleteDatabaseFile(databasePath);\n", "")],
    "count-plus-one": [("ui/Unit1Search.cpp", "    FDQuery1->Open();\n    ShowHitCount();",
                        "    FDQuery1->Open();\n    Label12->setText(QString::number(FDQuery1->RecordCount() + 1));")],
    "exit-prompt-stays": [("ui/Unit1.cpp", "    const bool yes = AskExitQuestion();\n"
                           "    StatusBar1->SetPanelText(TStatusBar::HintPanel, QString());\n",
                           "    const bool yes = AskExitQuestion();\n")],
    "field-not-emptied": [("ui/Unit1.cpp", "    Edit1->clear();\n    ShowHitCount();\n", "    ShowHitCount();\n")],
}

# The reusable controls moved from ui/ to ui/controls/ at one commit.
MOVED_TO_CONTROLS = ("TDBGrid", "TDBNavigator", "TTooltips", "TClock", "TStatusBar", "THintLine", "TBindSourceDB")


def first_place(tree, places):
    """The first (file, old, new) whose old text the file holds exactly once."""
    moved = []
    for relative, old, new in places:
        stem = pathlib.PurePosixPath(relative).stem
        if relative.startswith("ui/") and stem in MOVED_TO_CONTROLS:
            moved.append(("ui/controls/" + relative[len("ui/"):], old, new))
            if stem == "TDBGrid":
                moved.append(("ui/controls/TPoemTableModel.cpp", old, new))
    for relative, old, new in [*places, *moved]:
        path = tree / relative
        if path.exists() and path.read_text(encoding="utf-8").count(old) == 1:
            return relative, old, new
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--commit", default="HEAD", help="the commit to plant the faults in (default HEAD)")
    parser.add_argument("--worktree", default="/tmp/lantor-plant", type=pathlib.Path,
                        help="where the worktree goes; replaced if it exists")
    parser.add_argument("--timeout", default=120, type=int, help="seconds a test may run (default 120)")
    parser.add_argument("--jobs", default=2, type=int, help="parallel build and test jobs (default 2)")
    parser.add_argument("--only", nargs="*", help="names of the faults to plant (default all)")
    parser.add_argument("--keep", action="store_true", help="leave the worktree in place afterwards")
    parser.add_argument("--with-package", action="store_true",
                        help="run the package tests (label package) too; left out by default")
    parser.add_argument("--list", action="store_true", help="print the faults' names and what each does, then end")
    parser.add_argument("--every-catch", action="store_true",
                        help="run the whole suite for each fault and name every test that catches it; by default "
                             "the quick tests run first and a run stops at the first test that catches the fault")
    arguments = parser.parse_args()

    if arguments.list:
        for name, relative, _, _, what in FAULTS:
            print(f"{name:36} {relative:34} {what}")
        return
    unknown = sorted(set(arguments.only or []) - {f[0] for f in FAULTS})
    if unknown:
        sys.exit("no such fault: " + ", ".join(unknown))
    faults = [f for f in FAULTS if not arguments.only or f[0] in arguments.only]
    tree = arguments.worktree
    log = pathlib.Path(str(tree) + ".log")
    started = time.monotonic()
    make_worktree(arguments.commit, tree)
    log.write_text("", encoding="utf-8")
    revision = subprocess.run(["git", "rev-parse", "--short", "HEAD"], cwd=tree, capture_output=True,
                              text=True).stdout.strip()
    print(f"planting {len(faults)} faults in {revision} at {tree} (log: {log})", flush=True)

    code, _ = run(configure_command(tree), tree, log)
    if code != 0 or not build(tree, arguments.jobs, log):
        sys.exit("the commit does not build as it is; see the log")
    suite_started = time.monotonic()
    baseline = suite(tree, arguments.jobs, arguments.timeout, log, arguments.with_package)
    print(f"as it is: {len(baseline)} failing test(s)" + (f": {', '.join(sorted(baseline))}" if baseline else "") +
          f"; the suite ran {time.monotonic() - suite_started:.0f} s" +
          ("" if arguments.with_package else " (without the package tests)"), flush=True)

    caught = applicable = 0
    survived = []
    for name, relative, old, new, what in faults:
        place = first_place(tree, [(relative, old, new), *ALTERNATIVES.get(name, [])])
        if place is None:
            print(f"  {name:20} not applicable: its text is not found exactly once in {relative}", flush=True)
            continue
        relative, old, new = place
        path = tree / relative
        original = path.read_text(encoding="utf-8")
        applicable += 1
        began = time.monotonic()
        path.write_text(original.replace(old, new), encoding="utf-8")
        try:
            if not build(tree, arguments.jobs, log):
                verdict = "does not build"
            else:
                newly = {test: how for test, how in suite(tree, arguments.jobs, arguments.timeout, log,
                                                          arguments.with_package, skip=baseline,
                                                          first_catch=not arguments.every_catch).items()
                         if test not in baseline}
                if newly:
                    caught += 1
                    verdict = "caught by " + ", ".join(f"{test} ({how})" for test, how in sorted(newly.items()))
                else:
                    verdict = "SURVIVED"
                    survived.append(name)
        finally:
            path.write_text(original, encoding="utf-8")
        print(f"  {name:20} {verdict}  [{what}; {time.monotonic() - began:.0f} s]", flush=True)

    build(tree, arguments.jobs, log)
    if not arguments.keep:
        subprocess.run(["git", "worktree", "remove", "--force", str(tree)], cwd=REPO, check=False)
    minutes = (time.monotonic() - started) / 60
    print(f"caught {caught} of {applicable} planted faults ({minutes:.0f} min)" +
          (f"; survived: {', '.join(survived)}" if survived else ""))


if __name__ == "__main__":
    main()
