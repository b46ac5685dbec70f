// The database file on disk: whole numbers and yes/no, and what happens when it cannot be replaced.
#include "Errors.h"
#include "IniFile.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QTest>

#include <optional>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Runs IniFile against real files on disk. Each test builds a WorkingDir, puts databaza.ini there
// as raw bytes, opens it through the relative path ./databaza.ini, and compares either the values
// read or the exact bytes left behind. Slots ending in _data fill the rows for the slot of the
// same name, which Qt Test then runs once per row. The later tests break or alter the surroundings
// of the file, by permissions, links, limits or folder names, and check that a write either lands
// in the right place or leaves the old bytes.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void wholeNumbers_data();
    void wholeNumbers();
    void yesNo_data();
    void yesNo();
    void missingFileReadsDefaults();
    void singleWritesCreateAndReplace();
    void heldCopyIsWrittenOnce();
    void readValuesTakesAnyNumberOfKeys();
    void failedReplaceLeavesFileAsItWas_data();
    void failedReplaceLeavesFileAsItWas();
    void unreadableFileIsNeverReplaced();
    void symbolicLinkIsFollowed();
    void permissionsSurvive();
    void folderNameOutsideTheAnsiCodePage();
};

// Rows that hold no usable number expect 50, the default that wholeNumbers passes. No valid row
// has the value 50, so a fallback cannot be mistaken for a number that was read.
void TestIniFile::wholeNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("12") << 12;
    QTest::newRow("plus") << QByteArray("+7") << 7;
    QTest::newRow("minus") << QByteArray("-5") << -5;
    QTest::newRow("0x") << QByteArray("0x10") << 16;
    QTest::newRow("0X upper digits") << QByteArray("0XFF") << 255;
    QTest::newRow("dollar") << QByteArray("$1f") << 31;
    // Hex digits fill the 32 bits as they stand, so all bits set reads as -1. Decimal text gets no
    // such wrap: 2147483648 below falls back to the default.
    QTest::newRow("hex fills 32 bits") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("letters behind digits") << QByteArray("12abc") << 50;
    QTest::newRow("empty") << QByteArray("") << 50;
    QTest::newRow("0x alone") << QByteArray("0x") << 50;
    QTest::newRow("fraction") << QByteArray("1.5") << 50;
    QTest::newRow("blank inside") << QByteArray("1 2") << 50;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    // 2147483648 does not fit an int, so the constant is negated as a long long and then narrowed
    // to the smallest int.
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    QTest::newRow("too large") << QByteArray("2147483648") << 50;
    QTest::newRow("word") << QByteArray("false") << 50;
    // Blanks around the value go before the conversion; a blank between digits, as in the row "1
    // 2", makes the whole text no number.
    QTest::newRow("trimmed by the reader") << QByteArray("  3  ") << 3;
}

void TestIniFile::wholeNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\r\npocet=" + text + "\r\n");
    QCOMPARE(IniFile("./databaza.ini").readInteger("ine", "pocet", 50), expected);
}

// The default passed by yesNo is true, so a row that expects false proves the number was read,
// while "false" and the missing key show the default coming back.
void TestIniFile::yesNo_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << QByteArray("[ine]\npagepos=0\n") << false;
    QTest::newRow("1") << QByteArray("[ine]\npagepos=1\n") << true;
    QTest::newRow("-1") << QByteArray("[ine]\npagepos=-1\n") << true;
    // Zero in hex counts as zero, so the yes/no read follows the same number rules as readInteger.
    QTest::newRow("0x0") << QByteArray("[ine]\npagepos=0x0\n") << false;
    QTest::newRow("false is no number") << QByteArray("[ine]\npagepos=false\n") << true;
    QTest::newRow("missing") << QByteArray("[ine]\n") << true;
}

void TestIniFile::yesNo()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, expected);
    WorkingDir dir;
    WorkingDir::write("databaza.ini", file);
    QCOMPARE(IniFile("./databaza.ini").readBool("ine", "pagepos", true), expected);
}

void TestIniFile::missingFileReadsDefaults()
{
    WorkingDir dir;
    const IniFile file("./databaza.ini");
    QCOMPARE(file.readString("0", "meno", "x"), std::string("x"));
    QCOMPARE(file.readInteger("ine", "pocet", 50), 50);
    QVERIFY(!file.sectionExists("0"));
    // Opening and reading must not create the file; that is left to the first write.
    QVERIFY(!QFileInfo::exists("databaza.ini"));
}

void TestIniFile::singleWritesCreateAndReplace()
{
    WorkingDir dir;
    IniFile file("./databaza.ini");
    file.writeString("0", "meno", "A");
    file.writeInteger("ine", "pocet", 1);
    file.writeBool("ine", "pagepos", false);
    file.writeString("0", "meno", "B");
    // The second write of meno changes its line in place, so [0] stays ahead of [ine]. A bool is
    // stored as 0, and lines end in CR LF.
    QCOMPARE(WorkingDir::read("databaza.ini"), QByteArray("[0]\r\nmeno=B\r\n[ine]\r\npocet=1\r\npagepos=0\r\n"));
    file.eraseSection("0");
    QCOMPARE(WorkingDir::read("databaza.ini"), QByteArray("[ine]\r\npocet=1\r\npagepos=0\r\n"));
}

void TestIniFile::heldCopyIsWrittenOnce()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\r\npocet=1\r\n");
    IniFile file("./databaza.ini");
    // From here reads and writes work on the copy in memory until commit, which puts the whole
    // text on disk in one go.
    file.hold();
    file.writeInteger("ine", "pocet", 2);
    // Another program's change made while the copy is held is overwritten by the commit.
    WorkingDir::write("databaza.ini", "[ine]\r\npocet=9\r\n");
    // The disk says 9 at this point, so the 2 can come from nowhere but the held copy.
    QCOMPARE(file.readInteger("ine", "pocet", 0), 2);
    file.commit();
    QCOMPARE(WorkingDir::read("databaza.ini"), QByteArray("[ine]\r\npocet=2\r\n"));
    QCOMPARE(file.readInteger("ine", "pocet", 0), 2); // read from the file again
}

void TestIniFile::readValuesTakesAnyNumberOfKeys()
{
    WorkingDir dir;
    QByteArray file = "[s]\r\n";
    std::vector<std::string> names;
    for (int k = 0; k < 40; ++k) {
        names.push_back("k");
        names.back() += std::to_string(k);
        // Every third key, from k0 to k39, is left out of the file, so present and absent keys
        // alternate within one call.
        if (k % 3 != 0)
            file += "k" + QByteArray::number(k) + "=v" + QByteArray::number(k) + "\r\n";
    }
    WorkingDir::write("databaza.ini", file);
    // The views point into the strings of names, so names must not change until readValues has
    // returned.
    const std::vector<std::string_view> keys(names.begin(), names.end());
    QStringList got;
    // The callback turns each view into a QString at once, so the test does not depend on the
    // views after the call.
    IniFile("./databaza.ini").readValues("s", keys, [&](std::span<const std::optional<std::string_view>> v) {
        for (const auto& value : v)
            got << (value ? QString::fromLatin1(value->data(), qsizetype(value->size())) : QString("-"));
    });
    QStringList expected;
    for (int k = 0; k < 40; ++k)
        expected << (k % 3 != 0 ? "v" + QString::number(k) : "-");
    // Equal lists prove that the values come in the order of the keys asked for, with an empty
    // optional, shown as "-", in the place of each absent key.
    QCOMPARE(got, expected);
}

// Each fault: the error names the file, and the old bytes stay exactly as they were.
void TestIniFile::failedReplaceLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no write bits") << "readonly";
    QTest::newRow("directory in place of the file") << "directory";
    QTest::newRow("file-size limit") << "fsize";
    QTest::newRow("held open without sharing") << "held";
}

void TestIniFile::failedReplaceLeavesFileAsItWas()
{
    QFETCH(QString, fault);
#ifdef Q_OS_WIN
    if (fault == "fsize")
        QSKIP("Windows has no file-size limit per process; a full disk needs a small volume, which a "
              "test cannot make for itself");
#else
    if (fault == "held")
        QSKIP("POSIX has no sharing modes: a file that another program holds open can be replaced");
#endif
    WorkingDir dir;
    const QByteArray old = "[0]\r\nmeno=old\r\n[ine]\r\npocet=1\r\n";
    if (fault == "directory")
        QVERIFY(QDir().mkdir("databaza.ini"));
    else
        WorkingDir::write("databaza.ini", old);
    if (fault == "readonly")
        QVERIFY(WorkingDir::setWritable("databaza.ini", false));

#ifdef Q_OS_WIN
    // An optional, so that the handle can be closed before the checks: while the file is open
    // without sharing, the test could not read it back either.
    std::optional<HeldOpen> held;
    if (fault == "held") {
        held.emplace("databaza.ini");
        QVERIFY(held->held());
    }
#else
    // Keeps the old limit, which holds for the whole process and must come back before later tests
    // write their files.
    rlimit saved{};
    if (fault == "fsize") {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // The hard limit stays as it was, since an ordinary process may raise its soft limit again
        // no further than that. SIGXFSZ is ignored because its default action ends the process;
        // the write then fails with an error instead.
        rlimit small = saved;
        // The old file has 31 bytes and the new text more than 100, so 16 stops the write partway.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
#endif

    IniFile file("./databaza.ini");
    file.hold();
    file.writeString("0", "meno", std::string(100, 'n'));
    QString message;
    // The message is kept rather than checked here: a failing check returns from the test at once
    // and would skip the restoring of the limit below.
    try {
        file.commit();
    } catch (const EIniFileException& e) {
        message = e.what();
    }
    // A single write outside a held copy fails the same way.
    bool singleWriteFailed = false;
    try {
        file.writeString("0", "meno", std::string(100, 'x'));
    } catch (const EIniFileException&) {
        singleWriteFailed = true;
    }
#ifdef Q_OS_WIN
    held.reset();
#else
    if (fault == "fsize")
        ::setrlimit(RLIMIT_FSIZE, &saved);
#endif

    QVERIFY(singleWriteFailed);
    // The error carries the path as it was given to the constructor, not an absolute one.
    QCOMPARE(message, QString("Unable to write to ./databaza.ini"));
    if (fault == "directory") {
        QVERIFY(QFileInfo("databaza.ini").isDir());
    } else {
        QCOMPARE(WorkingDir::read("databaza.ini"), old);
        // The failed commit must not leave the held text in use: a read gives the value on disk,
        // not the 100 letters.
        QCOMPARE(file.readString("0", "meno", ""), std::string("old"));
    }
    // Nothing else may remain in the folder, such as a half-written temporary file. Hidden entries
    // are listed too, so that one with a leading dot would show.
    QCOMPARE(QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"databaza.ini"});
}

// Root reads every file, so the check runs as an ordinary user in a child process.
void TestIniFile::unreadableFileIsNeverReplaced()
{
#ifdef Q_OS_WIN
    QSKIP("No owners and permission bits on Windows; a file held open without sharing is the unreadable case there");
#else
    WorkingDir dir;
    // Open to all users, so that the folder itself does not stop the child from creating or
    // renaming files, and the refusal has to come from IniFile.
    QVERIFY(::chmod(".", 0777) == 0);
    WorkingDir::write("databaza.ini", "[0]\r\nmeno=secret\r\n");
    // Write bits without read bits: the write alone would be permitted, but the present content
    // cannot be known.
    QVERIFY(::chmod("databaza.ini", 0222) == 0);
    const uid_t nobody = ::geteuid() == 0 ? 65534 : ::geteuid();
    if (nobody == 65534)
        QVERIFY(::chown("databaza.ini", nobody, nobody) == 0);
    const pid_t child = ::fork();
    // The child reports through its exit code: 3 for a failed change of user, 4 for a value read,
    // 5 for a write that went through, 0 for the expected refusal. _exit skips the destructors and
    // buffered output inherited from the parent.
    if (child == 0) {
        // The group goes first, because once the user is changed the process has no right left to
        // change its group.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        IniFile file("./databaza.ini");
        if (file.readString("0", "meno", "none") != "none") // unreadable reads as empty
            ::_exit(4);
        try {
            // A write puts one key into the text already there. Taking the unreadable file as
            // empty would save [ine] alone and lose the contact.
            file.writeString("ine", "pocet", "0");
        } catch (const EIniFileException&) {
            ::_exit(0);
        }
        ::_exit(5);
    }
    int status = 0;
    QVERIFY(::waitpid(child, &status, 0) == child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // The parent may be an ordinary user as well and needs the read bit back to compare the bytes.
    QVERIFY(::chmod("databaza.ini", 0644) == 0);
    QCOMPARE(WorkingDir::read("databaza.ini"), QByteArray("[0]\r\nmeno=secret\r\n"));
#endif
}

void TestIniFile::symbolicLinkIsFollowed()
{
    WorkingDir dir;
    QVERIFY(QDir().mkdir("real"));
    WorkingDir::write("real/data.ini", "[ine]\r\npocet=1\r\n");
#ifdef Q_OS_WIN
    // Windows without developer mode refuses the link, and Wine 8 reports success without making it.
    ::CreateSymbolicLinkW(L"databaza.ini", L"real\\data.ini", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (!QFileInfo::exists("databaza.ini"))
        QSKIP("This system makes no symbolic links for an ordinary program");
#else
    QVERIFY(QFile::link("real/data.ini", "databaza.ini"));
#endif
    IniFile("./databaza.ini").writeInteger("ine", "pocet", 4);
    // Renaming a new file over the link would turn it into a plain file and leave the target with
    // its old bytes; this check and the next one rule that out.
    QVERIFY(QFileInfo("databaza.ini").isSymLink());
    QCOMPARE(WorkingDir::read("real/data.ini"), QByteArray("[ine]\r\npocet=4\r\n"));
}

// The mode bits on POSIX, the hidden, system and archive attributes on Windows.
void TestIniFile::permissionsSurvive()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", "[ine]\r\n");
#ifdef Q_OS_WIN
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    QVERIFY(::SetFileAttributesW(L"databaza.ini", kept));
    IniFile("./databaza.ini").writeInteger("ine", "pocet", 4);
    // The mask also holds the read-only bit, which was not set, so the test fails if the write
    // adds it as well as when it drops a kept attribute.
    QCOMPARE(::GetFileAttributesW(L"databaza.ini") & (kept | FILE_ATTRIBUTE_READONLY), kept);
#else
    // Unlike the 0644 that a new file gets under the common umask of 022, so a replacement that
    // does not copy the mode shows up.
    QVERIFY(::chmod("databaza.ini", 0640) == 0);
    IniFile("./databaza.ini").writeInteger("ine", "pocet", 4);
    struct stat st {};
    QVERIFY(::stat("databaza.ini", &st) == 0);
    // st_mode also holds the file type; the mask leaves the permission, set-id and sticky bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
#endif
    QCOMPARE(WorkingDir::read("databaza.ini"), QByteArray("[ine]\r\npocet=4\r\n"));
}

// Windows' 8-bit file functions would lose these letters; on Linux they are UTF-8 bytes.
void TestIniFile::folderNameOutsideTheAnsiCodePage()
{
    WorkingDir dir;
    const QString folder = QString::fromUtf8("Kontakty \u0161\u0165\u013E \u65E5\u672C \u0416");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QDir::setCurrent(folder));
    WorkingDir::write("databaza.ini", "[ine]\r\npocet=1\r\n");
    IniFile file("./databaza.ini");
    QCOMPARE(file.readInteger("ine", "pocet", 0), 1);
    file.writeInteger("ine", "pocet", 2);
    // The current directory is now the folder itself, so the path is built from dir, and the bytes
    // are read through the folder's full name.
    QCOMPARE(WorkingDir::read(dir.path(folder + "/databaza.ini")), QByteArray("[ine]\r\npocet=2\r\n"));
    QCOMPARE(QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"databaza.ini"});
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
