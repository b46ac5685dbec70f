// The real program, started as a desktop starts it: its command line, a second program on the
// same database, files left by a killed save, and a database that is not a regular file.
#include "../core/FileKinds.h"
#include "../core/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

// Line ends that every save rewrites, so that any write shows in the bytes.
const QByteArray plain = "[ine]\npocet=1\npagepos=1\n[0]\nmeno=Ann\nadresa=A\ntc1=1\ntc2=2\nmail=a@b\nporadcis=7\n";
const QByteArray saved =
    "[ine]\r\npocet=1\r\npagepos=1\r\n[0]\r\nmeno=Ann\r\nadresa=A\r\ntc1=1\r\ntc2=2\r\nmail=a@b\r\nporadcis=7\r\n";

// The real program in a folder, on the offscreen platform; killed if a test leaves it running.
class Morvela {
public:
    explicit Morvela(const QString& folder, const QStringList& arguments = {})
    {
        process_.setWorkingDirectory(folder);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(MORVELA_BINARY, arguments);
    }
    ~Morvela()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // True once the program takes SIGTERM as a close: its windows are up by then.
    bool ready()
    {
        if (!process_.waitForStarted())
            return false;
        const QString status = QString("/proc/%1/status").arg(process_.processId());
        for (QDeadlineTimer limit(30000); !limit.hasExpired(); QThread::msleep(10)) {
            if (process_.state() != QProcess::Running)
                return false;
            for (const QByteArray& line : WorkingDir::read(status).split('\n'))
                if (line.startsWith("SigCgt:") && (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ull << (SIGTERM - 1))))
                    return true;
        }
        return false;
    }

    // Asks the program to close as the desktop does; true when it then ends normally with 0.
    bool closedWithinMs(int ms)
    {
        ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
        return process_.waitForFinished(ms) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

QByteArray read(const QDir& dir, const QString& name)
{
    return WorkingDir::read(dir.filePath(name));
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void questionsAreAnsweredWithoutAWindow_data();
    void questionsAreAnsweredWithoutAWindow();
    void otherArgumentsAreIgnored();
    void temporariesStayWithoutTheLock();
    void faults_data();
    void faults();
};

void TestProgram::questionsAreAnsweredWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("line");
    const QByteArray version = "Morvela " MORVELA_VERSION "\n";
    const QByteArray help = "Použitie: morvela, bez argumentov; kontakty sú v súbore databaza.ini v pracovnom priečinku.\n";
    QTest::newRow("version") << QStringList{"--version"} << version;
    QTest::newRow("help") << QStringList{"--help"} << help;
    QTest::newRow("the first question counts") << QStringList{"--help", "--version"} << help;
    QTest::newRow("among other arguments") << QStringList{"-x", "--version", "databaza.ini"} << version;
}

void TestProgram::questionsAreAnsweredWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, line);
    WorkingDir dir;
    // No display and no platform: a program that tried to open a window would fail here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    QProcess morvela;
    morvela.setProcessEnvironment(env);
    morvela.start(MORVELA_BINARY, arguments);
    QVERIFY(morvela.waitForFinished(15000));
    QCOMPARE(morvela.exitStatus(), QProcess::NormalExit);
    QCOMPARE(morvela.exitCode(), 0);
    QCOMPARE(morvela.readAllStandardOutput(), line);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

void TestProgram::otherArgumentsAreIgnored()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", plain);
    Morvela morvela(QDir::currentPath(), {"--verbose", "other.ini", "-version"});
    QVERIFY(morvela.ready());
    QVERIFY(morvela.closedWithinMs(15000));
    QCOMPARE(WorkingDir::read("databaza.ini"), saved);
}

void TestProgram::temporariesStayWithoutTheLock()
{
    WorkingDir dir;
    WorkingDir::write("databaza.ini", plain);
    WorkingDir::write(".databaza.Q7x2Lp", "maybe another program's save");
    // A link in place of the lock file is not followed, so no lock is taken.
    QVERIFY(QFile::link("elsewhere", ".databaza.ini.lock"));
    Morvela morvela(QDir::currentPath());
    QVERIFY(morvela.ready());
    QCOMPARE(WorkingDir::read(".databaza.Q7x2Lp"), QByteArray("maybe another program's save"));
    QVERIFY(morvela.closedWithinMs(15000));
    QCOMPARE(WorkingDir::read("databaza.ini"), saved);
    QVERIFY(!QFileInfo::exists("elsewhere"));
}

void TestProgram::faults_data()
{
    QTest::addColumn<QString>("second");    // where a second program starts: "same", "other" folder
    QTest::addColumn<QString>("special");   // what stands in place of databaza.ini, as makeSpecial
    QTest::addColumn<QStringList>("stale"); // files the start removes
    QTest::addColumn<QStringList>("kept");  // files of similar names that stay as they are
    const QStringList none;
    QTest::newRow("second program, same folder") << "same" << "" << none << none;
    QTest::newRow("second program, other folder") << "other" << "" << none << none;
    QTest::newRow("temporary file of a killed save") << "" << "" << QStringList{".databaza.Q7x2Lp", ".databaza.000000"} << none;
    QTest::newRow("foreign files of similar names")
        << "" << "" << none
        << QStringList{".databaza.Q7x2L", ".databaza.Q7x2Lpp", "databaza.Q7x2Lp", ".databaza.ini.bak", "databaza.ini~"};
    QTest::newRow("FIFO") << "" << "fifo" << none << none;
    QTest::newRow("socket") << "" << "socket" << none << none;
    QTest::newRow("symbolic link to a FIFO") << "" << "link to fifo" << none << none;
}

void TestProgram::faults()
{
    QFETCH(QString, second);
    QFETCH(QString, special);
    QFETCH(QStringList, stale);
    QFETCH(QStringList, kept);
    WorkingDir dir;
    if (special.isEmpty())
        WorkingDir::write("databaza.ini", plain);
    else
        QVERIFY(makeSpecial(special));
    for (const QString& name : stale + kept)
        WorkingDir::write(name, name.toUtf8());
    const auto types = fileTypes("databaza.ini");
    QTemporaryDir otherFolder;
    WorkingDir::write(otherFolder.filePath("databaza.ini"), plain);
    const QDir here = QDir::current();
    const QDir other(otherFolder.path());

    Morvela first(here.path());
    QVERIFY(first.ready()); // a FIFO does not hold it up
    std::unique_ptr<Morvela> next;
    if (!second.isEmpty()) {
        next = std::make_unique<Morvela>(second == "same" ? here.path() : other.path());
        QVERIFY(next->ready());
    }
    for (const QString& name : stale)
        QVERIFY2(!here.exists(name), qPrintable(name));
    for (const QString& name : kept)
        QCOMPARE(read(here, name), name.toUtf8());
    if (second == "same") {
        // The second program only says that the file is open elsewhere and ends: it wrote nothing.
        QVERIFY(next->closedWithinMs(15000));
        QCOMPARE(read(here, "databaza.ini"), plain);
    }

    if (special.isEmpty()) {
        QVERIFY(first.closedWithinMs(15000));
        QCOMPARE(read(here, "databaza.ini"), saved);
    } else {
        // The save fails: the error box is up, the window stays, the file is what it was.
        QVERIFY(!first.closedWithinMs(3000));
        QCOMPARE(fileTypes("databaza.ini"), types);
    }
    if (second == "other") {
        QVERIFY(next->closedWithinMs(15000));
        QCOMPARE(read(other, "databaza.ini"), saved);
    }
    for (const QString& name : kept)
        QCOMPARE(read(here, name), name.toUtf8());
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
