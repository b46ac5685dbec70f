// The database lock and the clean-up of temporary files left by an interrupted save.
#include "FileSystem.h"
#include "TempDir.h"
#ifndef _WIN32
#include "FileKinds.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

// Windows makes symbolic links only in developer mode, and Wine 8 reports success without making one.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_LINKS() QSKIP("This system makes no symbolic links for an ordinary program")
#else
// On Windows QSKIP returns from the test function it stands in, so the macro goes first there.
#define SKIP_WITHOUT_LINKS()
#endif

// Each test works in folders of its own. Locks are declared after the WorkingDir they lie in and
// so are destroyed before it, which releases them before the folder goes.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void secondLockOnTheSameFolderIsBusy();
    void otherFoldersDoNotMeet();
    void symbolicLinkLocksTheTargetsFolder();
    void lockIsFreeAgainOnceReleased();
    void lockFileThatIsALinkIsNotFollowed();
    void temporaries_data();
    void temporaries();
    void temporariesOfALinkedDatabaseGoFromTheTargetsFolder();
};

void TestFiles::secondLockOnTheSameFolderIsBusy()
{
    WorkingDir dir;
    const files::DatabaseLock first("./databaza.ini");
    QVERIFY(!first.busy());
    QVERIFY(first.held());
    QVERIFY(QFileInfo::exists(".databaza.ini.lock"));
    const files::DatabaseLock second("./databaza.ini");
    QVERIFY(second.busy());
    QVERIFY(!second.held());
    // Another way of naming the same folder meets the same lock.
    const files::DatabaseLock third(dir.path("databaza.ini").toStdString());
    QVERIFY(third.busy());
}

void TestFiles::otherFoldersDoNotMeet()
{
    WorkingDir one;
    const files::DatabaseLock first("./databaza.ini");
    // The same relative name now means another folder, while the first lock is still held in the
    // old one.
    WorkingDir two;
    const files::DatabaseLock second("./databaza.ini");
    QVERIFY(!first.busy());
    QVERIFY(!second.busy());
}

void TestFiles::symbolicLinkLocksTheTargetsFolder()
{
    SKIP_WITHOUT_LINKS();
    WorkingDir target;
    const files::DatabaseLock there("./databaza.ini");
    WorkingDir link;
    QVERIFY(QFile::link(target.path("databaza.ini"), "databaza.ini"));
    // No database file was made, so the link's target is missing; its folder still decides which
    // lock is met.
    const files::DatabaseLock here("./databaza.ini");
    QVERIFY(here.busy());
    QVERIFY(!QFileInfo::exists(".databaza.ini.lock"));
}

void TestFiles::lockIsFreeAgainOnceReleased()
{
    WorkingDir dir;
    // The optional lets the first lock end in mid-test.
    std::optional<files::DatabaseLock> first;
    first.emplace("./databaza.ini");
    first.reset();
    const files::DatabaseLock second("./databaza.ini");
    QVERIFY(!second.busy());
    // Not being busy could also mean that no lock was taken, as with a linked lock file; the third
    // lock shows that the second really holds one.
    const files::DatabaseLock third("./databaza.ini");
    QVERIFY(third.busy());
}

void TestFiles::lockFileThatIsALinkIsNotFollowed()
{
    SKIP_WITHOUT_LINKS();
    WorkingDir dir;
    QVERIFY(QFile::link(dir.path("elsewhere"), ".databaza.ini.lock"));
    const files::DatabaseLock lock("./databaza.ini");
    // Neither busy nor held: nobody else has the lock, yet none was taken. Following the link
    // would have created elsewhere.
    QVERIFY(!lock.busy());
    QVERIFY(!lock.held());
    QVERIFY(!QFileInfo::exists("elsewhere"));
}

// A temporary is .databaza. followed by exactly six letters or digits; the five rows after the
// first two each break one part of that.
void TestFiles::temporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("left by a save") << ".databaza.a1B2c3" << true;
    QTest::newRow("all digits") << ".databaza.000000" << true;
    QTest::newRow("five characters") << ".databaza.abc12" << false;
    QTest::newRow("seven characters") << ".databaza.abc1234" << false;
    QTest::newRow("not a letter or digit") << ".databaza.ab-12c" << false;
    QTest::newRow("without the dot") << "databaza.abc123" << false;
    QTest::newRow("other name") << ".databazy.abc123" << false;
    QTest::newRow("the lock") << ".databaza.ini.lock" << false;
    QTest::newRow("the database") << "databaza.ini" << false;
}

void TestFiles::temporaries()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    WorkingDir dir;
    WorkingDir::write(name, "left");
    WorkingDir::write("keep.txt", "mine");
    files::removeStaleTemporaries("./databaza.ini");
    QCOMPARE(QFileInfo::exists(name), !removed);
    // A file that stays must also keep its contents.
    if (!removed)
        QCOMPARE(WorkingDir::read(name), QByteArray("left"));
    QCOMPARE(WorkingDir::read("keep.txt"), QByteArray("mine"));
}

void TestFiles::temporariesOfALinkedDatabaseGoFromTheTargetsFolder()
{
    SKIP_WITHOUT_LINKS();
    WorkingDir target;
    WorkingDir::write(".databaza.tmp001", "stale");
    // Of the right name but not a file of ours: a folder, a link, a socket stay.
    QVERIFY(QDir().mkdir(".databaza.dir001"));
    // keep.txt does not exist here, so the link is broken; it is checked below with isSymLink, as
    // exists would follow it.
    QVERIFY(QFile::link("keep.txt", ".databaza.lnk001"));
#ifndef Q_OS_WIN
    // A socket address holds only a short path, so the socket is made by its plain name while the
    // target is the working folder.
    QVERIFY(makeSpecial("socket", ".databaza.sck001"));
#endif

    WorkingDir link;
    WorkingDir::write(".databaza.tmp002", "of this folder");
    QVERIFY(QFile::link(target.path("databaza.ini"), "databaza.ini"));
    files::removeStaleTemporaries("./databaza.ini");
    QVERIFY(!QFileInfo::exists(target.path(".databaza.tmp001")));
    QVERIFY(QFileInfo(target.path(".databaza.dir001")).isDir());
    QVERIFY(QFileInfo(target.path(".databaza.lnk001")).isSymLink());
#ifndef Q_OS_WIN
    QCOMPARE(fileTypes(target.path(".databaza.sck001").toLocal8Bit().constData()).first, int(S_IFSOCK));
#endif
    // The clean-up goes where the link points, so a file of matching name beside the link stays.
    QCOMPARE(WorkingDir::read(".databaza.tmp002"), QByteArray("of this folder"));
}

// No GUI application is created, so the tests need no display.
QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
