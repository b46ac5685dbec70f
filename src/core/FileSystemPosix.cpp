#include "FileSystem.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

const char databaseName[] = "./databaza.ini";

namespace {

// The file that a save replaces: a symbolic link's target, never the link itself.
std::string targetOf(const std::string& fileName)
{
    std::string path = fileName;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return path;
        const std::string target(link, static_cast<std::size_t>(n));
        const auto slash = path.rfind('/');
        path = (target.front() == '/' || slash == std::string::npos) ? target : path.substr(0, slash + 1) + target;
    }
    return path;
}

// The folder of a path, with its slash: "" for a bare name.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name that a Replacement's temporary file gets: ".databaza." and six letters or digits.
bool isTemporaryName(std::string_view name)
{
    constexpr std::string_view prefix = ".databaza.";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Root passes access(); a file whose owner took away every write bit is still not ours to replace.
// Nor is a file we cannot read: it loaded as empty, and replacing it would lose what it holds.
bool mayReplace(const std::string& path, struct stat& st, bool& exists)
{
    exists = ::stat(path.c_str(), &st) == 0;
    if (!exists)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode))
        return false;
    if (::access(path.c_str(), R_OK | W_OK) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

int fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

namespace {

// Non-blocking, so that a FIFO without a writer does not hold the program up at the open; -1 for
// anything but a regular file.
int openRegular(const std::string& path)
{
    const int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (f < 0)
        return -1;
    struct stat st {};
    if (::fstat(f, &st) == 0 && S_ISREG(st.st_mode))
        return f;
    ::close(f);
    return -1;
}

} // namespace

Reader::Reader(const std::string& path)
    : handle_(openRegular(path))
{
}

Reader::~Reader()
{
    close();
}

void Reader::close()
{
    if (handle_ >= 0)
        ::close(fd(handle_));
    handle_ = -1;
}

std::uint64_t Reader::size() const
{
    struct stat st {};
    return handle_ >= 0 && ::fstat(fd(handle_), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

std::size_t Reader::read(std::uint64_t offset, char* into, std::size_t size)
{
    std::size_t done = 0;
    while (handle_ >= 0 && done < size) {
        const ssize_t n = ::pread(fd(handle_), into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::string readAll(const std::string& path)
{
    std::string bytes;
    Reader file(path);
    bytes.resize(static_cast<std::size_t>(file.size()));
    bytes.resize(file.read(0, bytes.data(), bytes.size()));
    return bytes;
}

Replacement::Replacement(const std::string& path)
    : target_(targetOf(path))
{
    struct stat st {};
    if (!mayReplace(target_, st, exists_))
        return;
    const auto slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target_.substr(0, slash);
    temp_ = dir + "/.databaza.XXXXXX";
    const int f = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (f < 0) {
        temp_.clear();
        return;
    }
    handle_ = f;
    if (exists_) {
        ok_ = ::fchmod(f, st.st_mode & 07777) == 0;
        // Root saving someone's file gives it back to its owner.
        if (ok_ && ::geteuid() == 0)
            ok_ = ::fchown(f, st.st_uid, st.st_gid) == 0;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok_ = ::fchmod(f, 0666 & ~mask) == 0;
    }
}

Replacement::~Replacement()
{
    if (handle_ >= 0)
        ::close(fd(handle_));
    if (!temp_.empty())
        ::unlink(temp_.c_str());
}

bool Replacement::write(std::string_view bytes)
{
    std::size_t done = 0;
    while (ok_ && done < bytes.size()) {
        const ssize_t n = ::write(fd(handle_), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok_ = false;
        else
            done += static_cast<std::size_t>(n);
    }
    return ok_;
}

bool Replacement::commit()
{
    if (!ok_)
        return false;
    ok_ = ::fsync(fd(handle_)) == 0;
    ok_ = ::close(fd(handle_)) == 0 && ok_;
    handle_ = -1;
    ok_ = ok_ && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok_)
        return false;
    temp_.clear();
    const auto slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

DatabaseLock::DatabaseLock(const std::string& path)
{
    // One lock for the folder, as every save into it makes its temporary files there.
    const std::string lockFile = folderOf(targetOf(path)) + ".databaza.ini.lock";
    int f = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (f < 0) // someone else's lock file: reading is enough to lock it
        f = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (f < 0)
        return;
    int result;
    do
        result = ::flock(f, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        handle_ = f;
        return;
    }
    busy_ = errno == EWOULDBLOCK;
    ::close(f);
}

DatabaseLock::~DatabaseLock()
{
    if (handle_ >= 0)
        ::close(fd(handle_));
}

void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderOf(targetOf(path));
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (isTemporaryName(entry->d_name) && ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace files
