// What the windows do with a database they must not touch: one that another running program
// holds, and one that is not a regular file.
#include "FileSystem.h"
#include "Program.h"
#ifndef _WIN32
#include "../core/FileKinds.h"
#endif

#include <QFileInfo>

// Runs the windows against a database that is locked and against one that is a special file, and
// checks that neither is touched. The first test holds the lock itself and expects only the notice
// window Form4, whose OK button ends the message loop. The second puts a special file under the
// database's name, loads it into an empty list and closes Form1; the save fails, and both the
// window and the file must stay as they were. Each test works inside its own WorkingDir and ends
// with destroyForms, as the forms are reached through shared pointers.
class TestInstance : public QObject {
    Q_OBJECT
private slots:
    void alreadyOpenNoticeIsAllThatShows();
    void specialFileLoadsEmptyAndIsNeverReplaced_data();
    void specialFileLoadsEmptyAndIsNeverReplaced();
};

void TestInstance::alreadyOpenNoticeIsAllThatShows()
{
    WorkingDir dir;
    const files::DatabaseLock first("./databaza.ini");
    // The second lock is a temporary that finds the file taken, because first stays alive until
    // the test ends.
    QVERIFY(files::DatabaseLock("./databaza.ini").busy());
    showAlreadyOpen();
    QVERIFY(!Form1 && !Form2 && !Form3 && !Form5);
    QVERIFY(Form4 && Form4->isVisible());
    QCOMPARE(Form4->ui->Label1->text(), QString::fromUtf8("Databáza je už otvorená v inom okne programu Morvela."));
    QCOMPARE(Form4->ui->Label1->font().pixelSize(), 11); // the font of the program's windows
    QVERIFY(Form4->ui->Button3->isVisible() && Form4->ui->Button3->isDefault());
    QVERIFY(!Form4->ui->Button1->isVisible() && !Form4->ui->Button2->isVisible());
    QCOMPARE(Form4->ui->Image1->pixmap().size(), QSize(53, 45));
    QVERIFY(!Form4->ui->Image1->pixmap().mask().isNull());
    QCOMPARE(Form4->ui->Button3->x(), (Form4->frameGeometry().width() - 75) / 2);

    // OK ends the message loop, and with it the program.
    QTimer::singleShot(0, [] { QTest::mouseClick(Form4->ui->Button3, Qt::LeftButton); });
    // Guards against a hang: if OK does not end the loop, exec returns 1 after ten seconds and the
    // comparison with 0 fails.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QApplication::exit(1); });
    limit.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!Form4->isVisible());
    destroyForms();
    // The lock is still held here, so its file is the one entry allowed. A database created by the
    // notice would show up as a second.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{".databaza.ini.lock"});
}

void TestInstance::specialFileLoadsEmptyAndIsNeverReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("symbolic link to a FIFO") << "link to fifo";
    QTest::newRow("symbolic link to a device") << "link to device";
}

void TestInstance::specialFileLoadsEmptyAndIsNeverReplaced()
{
    QFETCH(QString, kind);
#ifdef Q_OS_WIN
    QSKIP("FIFOs, sockets and devices under a file name in a folder are POSIX's");
#else
    WorkingDir dir;
    QVERIFY(makeSpecial(kind));
    const auto before = fileTypes("databaza.ini");
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCOMPARE(Form1->ui->ListBox1->count(), 0);

    // The error box comes up while the window is closing, so close() has to run inside
    // catchErrorBox.
    const ErrorBox box = catchErrorBox([] { Form1->close(); });
    QCOMPARE(box.text, QString("Unable to write to %1.").arg(files::databaseName));
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form1->store.released());
    QCOMPARE(fileTypes("databaza.ini"), before);
    if (kind == "link to fifo")
        QCOMPARE(QFileInfo("databaza.ini").symLinkTarget(), dir.path("real.fifo"));
    destroyForms();
#endif
}

MORVELA_GUI_TEST(TestInstance)
#include "test_instance.moc"
