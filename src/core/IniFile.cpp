#include "IniFile.h"

#include "Errors.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A missing or unreadable file, or anything that is not a regular file, reads as empty.
std::string readBytes(const std::string& fileName)
{
    std::string bytes;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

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

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a temporary file beside the target and renames it over the target only once every
// byte is on disk, so the old file stays whole whatever fails on the way.
bool replaceAtomically(const std::string& fileName, const std::string& bytes)
{
    const std::string target = targetOf(fileName);
    struct stat st {};
    bool exists = false;
    if (!mayReplace(target, st, exists))
        return false;
    const auto slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    std::string temp = dir + "/.databaza.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
        // Root saving someone's file gives it back to its owner.
        if (ok && ::geteuid() == 0)
            ok = ::fchown(fd, st.st_uid, st.st_gid) == 0;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

int parseInteger(std::string_view text, int def)
{
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    if (!s.empty() && s[0] == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    if (s.empty())
        return def;
    std::uint64_t value = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return def;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull)
            return def;
    }
    if (hex) {
        // Hexadecimal fills the 32 bits: $FFFFFFFF is -1.
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
    }
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull)
        return def;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

IniFile::IniFile(std::string fileName)
    : fileName_(std::move(fileName))
{
}

const IniText& IniFile::current(std::optional<IniText>& scratch) const
{
    if (held_)
        return *held_;
    scratch.emplace(readBytes(fileName_));
    return *scratch;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const
{
    std::optional<IniText> scratch;
    const auto v = current(scratch).value(section, key);
    return std::string(v ? *v : def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const
{
    std::optional<IniText> scratch;
    const auto v = current(scratch).value(section, key);
    return v ? parseInteger(*v, def) : def;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const
{
    std::optional<IniText> scratch;
    return current(scratch).hasKeys(section);
}

template <typename Change>
void IniFile::change(Change&& apply)
{
    if (held_) {
        apply(*held_);
        return;
    }
    IniText text(readBytes(fileName_));
    apply(text);
    replaceFile(text);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    change([&](IniText& t) { t.setValue(section, key, value); });
}

void IniFile::writeValues(std::string_view section, std::span<const std::string_view> keys, std::span<const std::string_view> values)
{
    change([&](IniText& t) { t.setValues(section, keys, values); });
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(std::string_view section)
{
    change([&](IniText& t) { t.eraseSection(section); });
}

void IniFile::hold()
{
    held_.reset();
    held_.emplace(readBytes(fileName_));
}

void IniFile::discard()
{
    held_.reset();
}

void IniFile::commit()
{
    if (!held_)
        return;
    struct Release {
        std::optional<IniText>& held;
        ~Release() { held.reset(); }
    } release{held_};
    replaceFile(*held_);
}

void IniFile::replaceFile(const IniText& text) const
{
    if (!replaceAtomically(fileName_, text.text()))
        throw EIniFileException("Unable to write to " + fileName_);
}
