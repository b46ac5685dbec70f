// The whole program as a user meets it, each run a process of its own on a generated file:
// started until its main window is painted, then closed with saving, until it has exited; its
// peak memory. Beside it in the same run, the terminal contact manager abook on the same
// contacts in its own format (a reference only). Before that, the fresh regime of the core:
// one load, and one load with a save, each in a new process, against one fread of the file.
#include "CodePage.h"
#include "ContactStore.h"
#include "Generate.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double timeoutSeconds = 120;

double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Run {
    double shown = 0;  // seconds from the start until the first contact is on screen
    double exited = 0; // seconds from the start until the process has ended
    long peakKb = 0;
    long faults = 0;
    bool ok = true;
};

void reap(pid_t pid, Clock::time_point t0, Run& r)
{
    int status = 0;
    rusage ru {};
    ::wait4(pid, &status, 0, &ru);
    r.exited = since(t0);
    r.peakKb = ru.ru_maxrss;
    r.faults = ru.ru_minflt + ru.ru_majflt;
    r.ok = r.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads fd until found() holds for what came, the end, or the time is over.
bool readUntil(int fd, Clock::time_point t0, const std::function<bool(std::string&)>& found)
{
    std::string seen;
    char buffer[65536];
    for (;;) {
        const double left = timeoutSeconds - since(t0);
        pollfd p {fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, int(left * 1000) + 1) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, std::size_t(n));
        if (found(seen))
            return true;
    }
}

// Waits for the child to close its side, killing it when the time is over.
void drain(int fd, pid_t pid, Clock::time_point t0, Run& r)
{
    if (!readUntil(fd, t0, [](std::string& s) { s.clear(); return false; }) && since(t0) >= timeoutSeconds) {
        ::kill(pid, SIGKILL);
        r.ok = false;
    }
    ::close(fd);
}

// Morvela on the offscreen platform. Qt's own painting log tells when the main window's pixels
// are first flushed; SIGTERM closes the window through its close query, which saves.
Run runMorvela(const fs::path& dir)
{
    int out[2];
    if (::pipe(out) != 0)
        std::abort();
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_LOGGING_RULES", "qt.widgets.painting=true", 1);
        ::execl(MORVELA_BINARY, "morvela", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    Run r;
    r.ok = readUntil(out[0], t0, [](std::string& s) {
        for (std::size_t end; (end = s.find('\n')) != std::string::npos; s.erase(0, end + 1)) {
            const std::string_view line(s.data(), end);
            if (line.find("Flushing QRegion") != line.npos && line.find(" of TForm1(") != line.npos)
                return true;
        }
        return false;
    });
    r.shown = since(t0);
    ::kill(pid, SIGTERM);
    drain(out[0], pid, t0, r);
    reap(pid, t0, r);
    return r;
}

// abook in a pseudo-terminal until the first contact's e-mail is drawn; "q" quits and saves.
Run runAbook(const fs::path& dir, const std::string& firstShown)
{
    int master = -1;
    winsize size {40, 120, 0, 0};
    const auto t0 = Clock::now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        ::setenv("HOME", dir.c_str(), 1);
        ::setenv("TERM", "xterm", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execlp("abook", "abook", "--datafile", (dir / "addressbook").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Run r;
    r.ok = readUntil(master, t0, [&](std::string& s) {
        const bool found = s.find(firstShown) != std::string::npos;
        if (s.size() > firstShown.size())
            s.erase(0, s.size() - firstShown.size());
        return found;
    });
    r.shown = since(t0);
    if (::write(master, "q", 1) != 1)
        r.ok = false;
    drain(master, pid, t0, r);
    reap(pid, t0, r);
    return r;
}

// The same contacts in abook's own file format, its texts in UTF-8.
void writeAbook(const fs::path& databaza, const fs::path& target)
{
    ContactStore store;
    store.load(databaza.string());
    std::ofstream out(target, std::ios::binary);
    out << "# abook addressbook file\n\n[format]\nprogram=abook\nversion=0.6.1\n\n";
    const auto utf8 = [](std::string_view s) { return cp1250::toUnicode(s).toStdString(); };
    for (int p = 0; p < store.menoList.count(); ++p)
        out << "\n[" << p << "]\nname=" << utf8(store.menoList.at(p)) << "\nemail=" << utf8(store.mailList.at(p))
            << "\naddress=" << utf8(store.adresaList.at(p)) << "\nphone=" << utf8(store.tc1List.at(p))
            << "\nmobile=" << utf8(store.tc2List.at(p)) << "\n";
}

Run runFresh(const std::string& mode, const fs::path& file)
{
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(FRESH_BINARY, "fresh_once", mode.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Run r;
    reap(pid, t0, r);
    return r;
}

// The median run by the time it ended.
Run median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.exited < b.exited; });
    Run m = runs[runs.size() / 2];
    m.ok = std::all_of(runs.begin(), runs.end(), [](const Run& r) { return r.ok; });
    return m;
}

template <typename F>
Run repeat(int times, F&& once)
{
    std::vector<Run> runs;
    for (int i = 0; i < times; ++i)
        runs.push_back(once());
    return median(runs);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes = {1000, 10000, 100000, 1000000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
    }
    const fs::path root = fs::temp_directory_path() / ("morvela-program-" + std::to_string(::getpid()));
    fs::create_directories(root / "empty");

    std::printf("fresh regime: each case one new process, median of 5 (page cache warm)\n");
    std::printf("%10s %12s %12s %8s %14s %14s %8s %10s\n", "contacts", "fread ms", "load ms", "ratio", "copy+fsync ms",
                "load+save ms", "ratio", "faults");
    struct Row {
        int n;
        double fileMb;
        Run morvela, abook;
    };
    std::vector<Row> rows;
    for (int n : sizes) {
        const fs::path dir = root / std::to_string(n);
        fs::create_directories(dir);
        writeDatabase((dir / "databaza.ini").string(), n);
        writeAbook(dir / "databaza.ini", dir / "addressbook");
        const fs::path fresh = dir / "fresh.ini";
        fs::copy_file(dir / "databaza.ini", fresh);
        const Run read = repeat(5, [&] { return runFresh("read", fresh); });
        const Run load = repeat(5, [&] { return runFresh("load", fresh); });
        const Run copy = repeat(5, [&] { return runFresh("copy", fresh); });
        const Run loadSave = repeat(5, [&] { return runFresh("loadsave", fresh); });
        std::printf("%10d %12.2f %12.2f %8.2f %14.2f %14.2f %8.2f %10ld%s\n", n, read.exited * 1e3, load.exited * 1e3,
                    load.exited / read.exited, copy.exited * 1e3, loadSave.exited * 1e3, loadSave.exited / copy.exited,
                    load.faults, read.ok && load.ok && copy.ok && loadSave.ok ? "" : "  (a run failed)");
        rows.push_back({n, double(fs::file_size(dir / "databaza.ini")) / 1e6, {}, {}});
    }

    const Run empty = repeat(3, [&] { return runMorvela(root / "empty"); });
    std::printf("\nwhole program, median of 3: started until painted / on screen, until exited after a close that saves\n");
    std::printf("empty program: peak %.1f MB\n", double(empty.peakKb) / 1e3);
    std::printf("%10s %8s | %10s %10s %9s %8s | %10s %10s %9s | %8s\n", "contacts", "file MB", "painted ms", "exited ms",
                "peak MB", "x file", "shown ms", "exited ms", "peak MB", "ratio");
    std::printf("%10s %8s | %-49s | %-32s |\n", "", "", "morvela", "abook");
    for (Row& row : rows) {
        const fs::path dir = root / std::to_string(row.n);
        std::string firstMail = "kontakt0@example.org";
        row.morvela = repeat(3, [&] { return runMorvela(dir); });
        row.abook = repeat(3, [&] { return runAbook(dir, firstMail); });
        const double aboveEmpty = double(row.morvela.peakKb - empty.peakKb) / 1e3;
        std::printf("%10d %8.1f | %10.1f %10.1f %9.1f %8.2f | %10.1f %10.1f %9.1f | %8.2f%s\n", row.n, row.fileMb,
                    row.morvela.shown * 1e3, row.morvela.exited * 1e3, double(row.morvela.peakKb) / 1e3,
                    aboveEmpty / row.fileMb, row.abook.shown * 1e3, row.abook.exited * 1e3, double(row.abook.peakKb) / 1e3,
                    row.morvela.exited / row.abook.exited,
                    row.morvela.ok && row.abook.ok ? "" : "  (a run failed or timed out)");
    }
    std::printf("x file: peak memory above the empty program's, in sizes of the file (target 3); ratio: morvela's "
                "exit time to abook's (below 1: morvela is faster)\n");

    // One contact whose name is 50 MB: the name list must not measure it.
    const fs::path longName = root / "long-name";
    fs::create_directories(longName);
    std::ofstream(longName / "databaza.ini", std::ios::binary)
        << "[ine]\r\npocet=1\r\npagepos=1\r\n[0]\r\nmeno=" << std::string(50'000'000, 'n') << "\r\nadresa=a\r\n";
    const Run one = repeat(3, [&] { return runMorvela(longName); });
    std::printf("\none name of 50 MB: painted %.1f ms, exited %.1f ms, peak %.1f MB%s\n", one.shown * 1e3,
                one.exited * 1e3, double(one.peakKb) / 1e3, one.ok ? "" : "  (a run failed or timed out)");
    fs::remove_all(root);
    return 0;
}
