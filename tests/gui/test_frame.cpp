// The application frame: start-up, the main window, its menus and tab placement, and the end.
#include "FileSystem.h"
#include "Program.h"

#include <QMenuBar>
#include <QProcess>
#include <QTabBar>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#endif

namespace {
// The input uses bare line feeds on purpose. A save writes carriage return plus line feed, so a
// file that still equals this text was not rewritten, and one that equals oneContactSaved was.
const QByteArray oneContact = "[ine]\npocet=1\npagepos=1\n[0]\nmeno=Ann\nadresa=A\ntc1=1\ntc2=2\nmail=a@b\nporadcis=7\n";
// The same keys and values in the same order as oneContact, with only the line ends changed. Keep
// the two in step when a field is added, since the save tests compare whole files byte for byte.
const QByteArray oneContactSaved =
    "[ine]\r\npocet=1\r\npagepos=1\r\n[0]\r\nmeno=Ann\r\nadresa=A\r\ntc1=1\r\ntc2=2\r\nmail=a@b\r\nporadcis=7\r\n";
#ifdef Q_OS_WIN
// The visible top-level window of the process, once it has one.
HWND windowOf(qint64 pid)
{
    // EnumWindows hands its callback a single LPARAM, so the wanted process and the result travel
    // together in this struct. The callback must be a plain function pointer, which is why the
    // lambda captures nothing.
    struct Search {
        DWORD pid;
        HWND found;
    } search{static_cast<DWORD>(pid), nullptr};
    ::EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(w, &owner);
            // Returning TRUE goes on to the next window. Hidden top-level windows of the same
            // process are passed over too.
            if (owner != s->pid || !::IsWindowVisible(w))
                return TRUE;
            // The first match is kept, and the FALSE after it ends the enumeration.
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Still null if no window matched, which lets the caller poll this function until the window
    // appears.
    return search.found;
}
#else
// The signals a process has handlers for, from the SigCgt line of its /proc status.
unsigned long long caughtSignals(const QString& status)
{
    // The value is a hexadecimal mask in which signal n has bit n-1. For
    // "SigCgt:\t0000000000004002", mid(7) drops the label, trimmed() the tab, and the result
    // 0x4002 has bits 1 and 14 set: signals 2 (SIGINT) and 15 (SIGTERM).
    for (const QByteArray& line : WorkingDir::read(status).split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    // No such line, as when nothing could be read, counts as "no handlers yet", so a polling
    // caller simply tries again.
    return 0;
}
#endif

} // namespace

// Qt Test runs each slot as a test, and a slot with a _data partner once per row. Tests that look
// at the windows build a local Program, so each test or row starts afresh and the windows are
// reached through the global Form pointers. The last test instead starts the real binary. A failed
// check returns from its slot at once, so clean-up has to sit in destructors.
class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsOnlyTheMainWindow();
    void mainWindowFrame();
    void pages();
    void menuTable_data();
    void menuTable();
    void menuHandlersShowTheirPages();
    void troubleshootingPageHasNoTab();
    void hiddenPagesCannotBeReachedByKeysOrWheel();
    void placementFromFile_data();
    void placementFromFile();
    void placementChoiceIsSavedAtClose();
    void everyWayOfClosingSaves_data();
    void everyWayOfClosingSaves();
    void failedSaveKeepsWindowAndStore_data();
    void failedSaveKeepsWindowAndStore();
    void closeRequestAfterTheSaveTouchesNothing();
    void shortcutsDoNothingWhileADialogIsOpen();
    void fullStopRule_data();
    void fullStopRule();
    void endOfSessionSavesAndExitsZero_data();
    void endOfSessionSavesAndExitsZero();
};

void TestFrame::startUpShowsOnlyTheMainWindow()
{
    Program program(oneContact);
    QVERIFY(Form1 && Form2 && Form3 && Form4 && Form5);
    QVERIFY(Form1->isVisible());
    // The element type is spelled out so that every pointer converts to QWidget*. A bare braced
    // list would have to deduce one common type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5})
        QVERIFY(!w->isVisible());
    QCOMPARE(Form1->windowTitle(), QString("Morvela"));
    QCOMPARE(QApplication::applicationName(), QString("Morvela"));
    QCOMPARE(program.main().PageControl1->currentWidget(), program.main().TabSheet1);
    QCOMPARE(rows(program.main().ListBox1), QStringList{"Ann"});
    QVERIFY(ui::takesInput(Form1));
}

void TestFrame::mainWindowFrame()
{
    Program program;
    // The fixed 670 by 498 is the area below the menu bar. The window itself is taller by the
    // height of the bar, which depends on the style and font and is therefore measured, not
    // written as a number.
    QCOMPARE(Form1->centralWidget()->size(), QSize(670, 498));
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize()); // cannot be resized
    QCOMPARE(Form1->height(), 498 + Form1->menuBar()->height());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Form1->font().pixelSize(), 11);
    QCOMPARE(Form1->font().family(), QString("MS Sans Serif"));
    const QRect screen = Form1->screen()->availableGeometry();
    // Centred before the first show, when the window system's frame is not known yet.
    const int frame = Form1->frameGeometry().width() - Form1->width();
    // The allowed error is the total width of the left and right frame borders, and the vertical
    // check uses the same figure. Without a frame the centres must match exactly.
    QVERIFY(qAbs(Form1->frameGeometry().center().x() - screen.center().x()) <= frame);
    QVERIFY(qAbs(Form1->frameGeometry().center().y() - screen.center().y()) <= frame);
    QCOMPARE(program.main().PageControl1->geometry(), QRect(16, 16, 633, 465));
}

void TestFrame::pages()
{
    Program program;
    QTabWidget* pc = program.main().PageControl1;
    // Page order does not follow the numbers in the names: TabSheet2 is at index 3, behind
    // TabSheet4. The three visible tabs take indexes 0 to 2 and the hidden ones come last. Other
    // tests rely on index 0 being TabSheet1.
    const QList<QWidget*> order = {program.main().TabSheet1, program.main().TabSheet3, program.main().TabSheet4,
                                   program.main().TabSheet2, program.main().TabSheet5};
    const QStringList texts = {"Morvela", QString::fromUtf8("Hľadať:"), QString::fromUtf8("Pomocník"),
                               QString::fromUtf8("Riešenie problémov"), "TabSheet5"};
    const QList<bool> shown = {true, true, true, false, false};
    QCOMPARE(pc->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pc->widget(i), order[i]);
        QCOMPARE(pc->tabText(i), texts[i]);
        QCOMPARE(pc->isTabVisible(i), shown[i]);
    }
    QCOMPARE(program.main().Image2->geometry(), QRect(136, 104, 145, 169));
    QCOMPARE(program.main().Image3->geometry(), QRect(304, 104, 129, 169));
    QCOMPARE(program.main().Image2->pixmap().size(), QSize(53, 45));
    QCOMPARE(program.main().Image3->pixmap().size(), QSize(51, 46));
    // Transparency may be held as an alpha channel or as a mask, and either will do. Image3 must
    // have no mask at all.
    QVERIFY(program.main().Image2->pixmap().hasAlpha() || !program.main().Image2->pixmap().mask().isNull());
    QVERIFY(program.main().Image3->pixmap().mask().isNull());
}

void TestFrame::menuTable_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // The item name serves twice, as the row's name in the test output and as the object name that
    // menuTable looks up, so it must be unique in the window.
    auto row = [](const char* menu, const char* item, const char* caption, const char* shortcut, bool enabled) {
        QTest::newRow(item) << menu << item << QString::fromUtf8(caption) << shortcut << enabled;
    };
    row("Sbor1", "Hada1", "Hľadať", "Ctrl+H", true);
    // This line of dashes is an ordinary disabled action with a text, not a Qt separator.
    // menuTable checks isSeparator() for that reason.
    row("Sbor1", "N1", "------------", "", false);
    row("Sbor1", "Koniec1", "Koniec", "", true);
    row("pravy1", "Prida1", "Pridať", "Ctrl+N", true);
    row("pravy1", "Upravi1", "Upraviť", "Ctrl+U", true);
    row("Nastavenia1", "UmiestnenieNzvovstrnHore1", "Umiestnenie Názvov strán: Hore", "", true);
    row("Nastavenia1", "UmiestnenieNzvovstrnHore2", "Umiestnenie Názvov strán: Dole", "", true);
    row("Oprograme1", "Rieenieproblmov1", "Riešenie problémov", "", true);
    row("Oprograme1", "Oprograme2", "O programe", "Ctrl+P", true);
}

void TestFrame::menuTable()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    Program program;
    const QStringList menus = {"Sbor1", "pravy1", "Nastavenia1", "Oprograme1"};
    const QStringList titles = {QString::fromUtf8("Súbor"), QString::fromUtf8("Úpravy"), "Nastavenia", QString::fromUtf8("Pomocník")};
    const QList<QAction*> bar = Form1->menuBar()->actions();
    QCOMPARE(bar.size(), 4);
    // The lists menus, titles and bar run in parallel, so one index serves all three:
    // "Nastavenia1" gives 2. A menu name in the table that is not in menus would give -1 and index
    // out of range.
    const int m = menus.indexOf(menu);
    QCOMPARE(bar[m]->menu()->objectName(), menu);
    QCOMPARE(bar[m]->text(), titles[m]);

    // The search covers all descendants of the window, so it alone does not show which menu holds
    // the item. The contains() check below does that.
    auto* action = Form1->findChild<QAction*>(item);
    QVERIFY(action);
    QVERIFY(bar[m]->menu()->actions().contains(action));
    QVERIFY(!action->isSeparator());
    QCOMPARE(action->text(), caption);
    // For a row without a shortcut, the empty text makes an empty key sequence, which equals that
    // of an action with none set.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->isEnabled(), enabled);
    // Only the placement item in force carries a check mark.
    QCOMPARE(action->isChecked(), item == "UmiestnenieNzvovstrnHore1");
}

void TestFrame::menuHandlersShowTheirPages()
{
    Program program;
    Ui::TForm1& m = program.main();
    // Each step starts on a page other than its target, so a handler that did nothing would be
    // noticed: from TabSheet1 to 3, 4 and 2, then by keyboard to 3 and 4.
    m.Hada1->trigger();
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet3);
    m.Oprograme2->trigger();
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet4);
    QTest::mouseClick(m.Button3, Qt::LeftButton);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet2);
    // The same through the keyboard shortcuts.
    QTest::keyClick(Form1, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet3);
    QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet4);
}

void TestFrame::troubleshootingPageHasNoTab()
{
    Program program;
    Ui::TForm1& m = program.main();
    m.Rieenieproblmov1->trigger();
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet2);
    QVERIFY(m.TabSheet2->isVisible());
    QTabBar* bar = m.PageControl1->tabBar();
    // The page is current although its tab is hidden, so the bar's current index points at an
    // invisible tab.
    QVERIFY(!bar->isTabVisible(bar->currentIndex())); // no visible tab is selected
    // Any visible tab leaves the page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // The click went to the tab at index 0, which is TabSheet1.
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet1);
}

void TestFrame::hiddenPagesCannotBeReachedByKeysOrWheel()
{
    Program program;
    Ui::TForm1& m = program.main();
    QTabWidget* pages = m.PageControl1;
    const QList<QWidget*> visible = {m.TabSheet1, m.TabSheet3, m.TabSheet4};
    QList<QWidget*> forward, backward, wheeled;
    // Three presses, one for each visible tab, make a full round. Both rounds therefore end on
    // TabSheet1, where the next part of the test begins.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(pressKey(Form1, Qt::Key_Tab, Qt::ControlModifier));
        forward << pages->currentWidget();
    }
    // After TabSheet4 the next page is TabSheet1 again: the hidden tabs at indexes 3 and 4 are
    // stepped over.
    QCOMPARE(forward, (QList<QWidget*>{m.TabSheet3, m.TabSheet4, m.TabSheet1}));
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the simulated
        // key has to be the same.
        QVERIFY(pressKey(Form1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
        backward << pages->currentWidget();
    }
    QCOMPARE(backward, (QList<QWidget*>{m.TabSheet4, m.TabSheet3, m.TabSheet1}));

    QTabBar* bar = pages->tabBar();
    // A step of 120 is one notch of a common mouse wheel. From TabSheet1 two notches are enough to
    // reach the last visible tab, so the third tries to go beyond it, towards the hidden ones. The
    // upward steps do the same at the other end.
    for (int step : {-120, -120, -120, 120, 120, 120}) {
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), {}, QPoint(0, step), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        wheeled << pages->currentWidget();
    }
    // Only membership is checked, not the exact sequence, so the test does not fix whether the
    // wheel stops or wraps at the ends.
    for (QWidget* page : wheeled)
        QVERIFY(visible.contains(page));
    QVERIFY(wheeled.contains(m.TabSheet4)); // the wheel does go through the visible tabs

    // From the troubleshooting page, the keys lead to a visible page.
    m.Rieenieproblmov1->trigger();
    QVERIFY(pressKey(Form1, Qt::Key_Tab, Qt::ControlModifier));
    QVERIFY(visible.contains(pages->currentWidget()));
}

void TestFrame::placementFromFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("top");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("pagepos 1") << QByteArray("[ine]\npagepos=1\n") << true;
    // The one row that moves the tabs away from the top. A missing file keeps the default.
    QTest::newRow("pagepos 0") << QByteArray("[ine]\npagepos=0\n") << false;
    // The word "false" is not taken as 0: the tabs stay at the top, just as with no file.
    QTest::newRow("pagepos false") << QByteArray("[ine]\npagepos=false\n") << true;
}

void TestFrame::placementFromFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, top);
    Program program(file);
    Ui::TForm1& m = program.main();
    // The placement that is not at the top is West, the left edge. The two menu items must always
    // carry opposite check marks.
    QCOMPARE(m.PageControl1->tabPosition(), top ? QTabWidget::North : QTabWidget::West);
    QCOMPARE(m.UmiestnenieNzvovstrnHore1->isChecked(), top);
    QCOMPARE(m.UmiestnenieNzvovstrnHore2->isChecked(), !top);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet1);
}

void TestFrame::placementChoiceIsSavedAtClose()
{
    // Declared outside the block so that the text outlives the first Program. That one must be
    // gone before the second is built, because both use the same global Form pointers.
    QByteArray saved;
    {
        Program program("[ine]\r\npagepos=0\r\n");
        Ui::TForm1& m = program.main();
        m.Hada1->trigger();
        m.UmiestnenieNzvovstrnHore1->trigger();
        QCOMPARE(m.PageControl1->tabPosition(), QTabWidget::North);
        QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet3); // the active page stays
        // Triggering a checked item again must not clear its mark, which would leave neither
        // placement marked.
        m.UmiestnenieNzvovstrnHore1->trigger(); // the placement in force: nothing changes
        QVERIFY(m.UmiestnenieNzvovstrnHore1->isChecked());
        QVERIFY(!m.UmiestnenieNzvovstrnHore2->isChecked());
        // The store still holds the 0 read from the file, although the tabs already sit at the
        // top.
        QCOMPARE(Form1->store.tabsOnTop, 0); // only the close takes the choice into the store
        Form1->close();
        saved = program.file();
    }
    // The existing key keeps its place and gets the new value, while pocet, absent from the input,
    // is added after it.
    QCOMPARE(saved, QByteArray("[ine]\r\npagepos=1\r\npocet=0\r\n"));

    Program again(saved);
    QCOMPARE(again.main().PageControl1->tabPosition(), QTabWidget::North);
    // The opposite choice, now from a file that the program wrote itself, so both directions pass
    // through a save.
    again.main().UmiestnenieNzvovstrnHore2->trigger();
    QCOMPARE(again.main().PageControl1->tabPosition(), QTabWidget::West);
    Form1->close();
    QCOMPARE(again.file(), QByteArray("[ine]\r\npagepos=0\r\npocet=0\r\n"));
}

void TestFrame::everyWayOfClosingSaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("Koniec") << "Koniec";
}

void TestFrame::everyWayOfClosingSaves()
{
    QFETCH(QString, how);
    Program program(oneContact);
    // close() reports whether the window accepted. The menu item returns nothing, so for it the
    // hidden window below is the evidence.
    if (how == "close")
        QVERIFY(Form1->close());
    else
        program.main().Koniec1->trigger();
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form5->isVisible()); // the notice stays until the program's windows go
    QCOMPARE(Form5->ui->Label1->text(), QString::fromUtf8("Ukladám databázu mien ..."));
    QCOMPARE(Form5->size(), QSize(370, 66));
    QVERIFY(Form5->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(Form5->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Form5->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(Form5->ui->Label1->geometry(), QRect(72, 24, 240, 22));
    QCOMPARE(Form5->ui->Label1->font().pixelSize(), 19);
    QVERIFY(Form5->ui->Label1->font().bold());
    // The input had bare line feeds, so this match shows that the file was really written again.
    QCOMPARE(program.file(), oneContactSaved);
    QVERIFY(Form1->store.released());
}

void TestFrame::failedSaveKeepsWindowAndStore_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only file") << "readonly";
    QTest::newRow("directory in place of the file") << "directory";
    QTest::newRow("held open without sharing") << "held";
}

void TestFrame::failedSaveKeepsWindowAndStore()
{
    QFETCH(QString, fault);
#ifndef Q_OS_WIN
    // Skipped before the Program is built, so no window is opened for a row that cannot apply.
    if (fault == "held")
        QSKIP("POSIX has no sharing modes: a file that another program holds open can be replaced");
#endif
    // The directory needs the file's name for itself, so that row starts without a file, and its
    // contact is put straight into the store further down.
    const bool oldFile = fault != "directory";
    Program program(oldFile ? oneContact : QByteArray());
#ifdef Q_OS_WIN
    // An optional, so that the file can be let go in the middle of the test. Being declared after
    // program, it is also destroyed first if a check fails early.
    std::optional<HeldOpen> held;
    if (fault == "held") {
        held.emplace("databaza.ini");
        QVERIFY(held->held());
    }
#endif
    // The faults are set up only after the Program has started, so they meet the save and not the
    // reading at start-up.
    if (fault == "readonly") {
        QVERIFY(WorkingDir::setWritable("databaza.ini", false));
    } else if (fault == "directory") {
        QVERIFY(QDir().mkdir("databaza.ini"));
        Form1->store.append({"Ann", "x", "x", "x", "x"});
    }

    const ErrorBox box = catchErrorBox([] { Form1->close(); });
    // The text ends in a full stop because a file name ends in a letter, as fullStopRule sets out.
    QCOMPARE(box.text, QString("Unable to write to %1.").arg(files::databaseName));
    QCOMPARE(box.title, QString("Morvela"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(Form1->isVisible());
    QVERIFY(ui::takesInput(Form1));
    // The store must keep its contacts after a failed save, or the second close below would have
    // nothing to write.
    QVERIFY(!Form1->store.released());
    QCOMPARE(rows(program.main().ListBox1), QStringList{"Ann"});

    // The user removes the cause and closes again.
#ifdef Q_OS_WIN
    held.reset();
#endif
    // Still the input with its bare line feeds, so the failed save did not alter the old file. On
    // Windows this read has to come after held.reset(), since the file was open without sharing.
    if (oldFile)
        QCOMPARE(program.file(), oneContact);
    if (fault == "readonly")
        QVERIFY(WorkingDir::setWritable("databaza.ini", true));
    else if (fault == "directory")
        QVERIFY(QDir().rmdir("databaza.ini"));
    QVERIFY(Form1->close());
    // Only parts are compared, because the contact added in the directory row has other field
    // values than oneContact.
    QVERIFY(program.file().contains("meno=Ann\r\n"));
    QVERIFY(program.file().contains("pocet=1\r\n"));
}

void TestFrame::closeRequestAfterTheSaveTouchesNothing()
{
    Program program(oneContact);
    QVERIFY(Form1->close());
    // A marker that any further save would overwrite.
    WorkingDir::write("databaza.ini", "changed by someone else");
    // The window is shown again so that the second close() is a real request to a visible window.
    Form1->show();
    QVERIFY(Form1->close());
    QCOMPARE(program.file(), QByteArray("changed by someone else"));
}

void TestFrame::shortcutsDoNothingWhileADialogIsOpen()
{
    Program program(oneContact);
    Ui::TForm1& m = program.main();
    Form4->notice("x");
    // notice() has already returned while its window is open, so the test can go on and press keys
    // against the blocked main window.
    QVERIFY(!ui::takesInput(Form1));
    // Each key goes to the window and also to the list, as a shortcut can be triggered from
    // either. Ctrl+H and Ctrl+P would show up as a change of page, and the checks on Form2 and
    // Form3 catch a dialog that opens.
    for (Qt::Key key : {Qt::Key_H, Qt::Key_P, Qt::Key_N, Qt::Key_U}) {
        QTest::keyClick(Form1, key, Qt::ControlModifier);
        QTest::keyClick(m.ListBox1, key, Qt::ControlModifier);
    }
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet1);
    QVERIFY(!Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    QTest::mouseClick(Form4->ui->Button3, Qt::LeftButton);
    QVERIFY(ui::takesInput(Form1));
    // The same key works once the notice is closed, which shows that the dialog was what held it
    // back.
    QTest::keyClick(Form1, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet3);
}

void TestFrame::fullStopRule_data()
{
    // A stop is added when the last character's code is above 46, the code of the full stop
    // itself. So ")" (41), "," (44) and "-" (45) stay as they are, while "/" (47), "7" (55) and
    // letters get one. An empty message has no last character and stays empty.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Unable to write to ./databaza.ini" << "Unable to write to ./databaza.ini.";
    QTest::newRow("closing parenthesis") << "List index out of bounds (-1)" << "List index out of bounds (-1)";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("blank") << "ends in a blank " << "ends in a blank ";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("hyphen") << "a-" << "a-";
    QTest::newRow("slash is above 46") << "a/" << "a/.";
    QTest::newRow("digit") << "code 7" << "code 7.";
    QTest::newRow("empty") << "" << "";
}

void TestFrame::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::withFullStop(message), shown);
    // The rule is checked a second time along the path an error takes: ui::run turns the thrown
    // exception into an error box, whose text must already follow the rule.
    const ErrorBox box = catchErrorBox([&] { ui::run([&] { throw std::runtime_error(message.toStdString()); }); });
    QCOMPARE(box.text, shown);
}

// A request from outside the program: on POSIX the signals, on Windows log-off and what taskkill
// without /F sends (WM_CLOSE). The program is a real process with a real window.
void TestFrame::endOfSessionSavesAndExitsZero_data()
{
    // Each platform uses one of the two columns: POSIX rows name a signal and leave the request
    // empty, Windows rows carry 0 as the signal and name the request.
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("request");
#ifdef Q_OS_WIN
    QTest::newRow("taskkill") << 0 << "taskkill";
    QTest::newRow("log-off") << 0 << "log-off";
#else
    // The default action of these three signals is to end the process without any saving, so a
    // normal exit with a written file can only come from the program's own handling.
    QTest::newRow("SIGTERM") << SIGTERM << "";
    QTest::newRow("SIGINT") << SIGINT << "";
    QTest::newRow("SIGHUP") << SIGHUP << "";
#endif
}

void TestFrame::endOfSessionSavesAndExitsZero()
{
    QFETCH(int, signal);
    QFETCH(QString, request);
    WorkingDir dir;
    // The file has to be there before the process starts. QProcess is given no working directory,
    // so the child runs in the current one of this test.
    WorkingDir::write("databaza.ini", oneContact);
    QProcess morvela;
    // The child's error output goes straight to that of the test, where its messages can be read
    // when a check fails.
    morvela.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_WIN
    // A window that other programs can see, on the system's own platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "windows");
    morvela.setProcessEnvironment(env);
#endif
    morvela.start(MORVELA_BINARY, {});
    QVERIFY(morvela.waitForStarted());
#ifdef Q_OS_WIN
    Q_UNUSED(signal);
    // Polls for up to 30 seconds, as a request sent before the window exists would reach nobody.
    QTRY_VERIFY_WITH_TIMEOUT(windowOf(morvela.processId()), 30000);
    if (request == "taskkill") {
        QCOMPARE(QProcess::execute("taskkill", {"/PID", QString::number(morvela.processId())}), 0);
    } else {
        const HWND w = windowOf(morvela.processId());
        DWORD_PTR mayEnd = 0;
        // Log-off comes in two messages: the first asks whether the session may end and the second
        // says that it does. The return value only tells that the window answered within 15
        // seconds; the answer itself is in mayEnd.
        QVERIFY(::SendMessageTimeoutW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 15000, &mayEnd));
        QCOMPARE(mayEnd, DWORD_PTR(TRUE));
        ::SendMessageTimeoutW(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 15000, nullptr);
    }
#else
    // Wait until the program catches the signal: it does so once its windows exist.
    const QString status = QString("/proc/%1/status").arg(morvela.processId());
    // Signal n is bit n-1, so SIGTERM (15) tests 0x4000 and SIGHUP (1) tests 0x1. A signal sent
    // before its handler is in place would kill the process.
    QTRY_VERIFY_WITH_TIMEOUT(caughtSignals(status) & (1ull << (signal - 1)), 30000);
    QVERIFY(::kill(static_cast<pid_t>(morvela.processId()), signal) == 0);
#endif
    QVERIFY(morvela.waitForFinished(15000));
    // Checked along with the exit code, because the code means something only if the process was
    // not killed or crashed.
    QCOMPARE(morvela.exitStatus(), QProcess::NormalExit);
    QCOMPARE(morvela.exitCode(), 0);
    QCOMPARE(WorkingDir::read("databaza.ini"), oneContactSaved);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates for it has to be included here, after the class.
MORVELA_GUI_TEST(TestFrame)
#include "test_frame.moc"
