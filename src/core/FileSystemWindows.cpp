#include "FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <random>

namespace files {

const char databaseName[] = ".\\databaza.ini";

namespace {

// Our paths are UTF-8; the system takes UTF-16 through its wide functions, so a folder name outside
// the ANSI code page works.
std::wstring wide(const std::string& path)
{
    std::wstring w(path.size(), L'\0');
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), w.data(),
                                        static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return w;
}

std::string narrow(const std::wstring& path)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), s.data(), n, nullptr, nullptr);
    return s;
}

HANDLE handle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

// The file that a save replaces: a symbolic link's target, never the link itself. The system
// resolves the links on the open; a missing file is its own target.
std::wstring targetOf(const std::string& fileName)
{
    const std::wstring path = wide(fileName);
    const HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return path;
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    if (n >= final.size()) {
        final.resize(n);
        n = ::GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    }
    ::CloseHandle(h);
    if (n == 0 || n >= final.size())
        return path;
    final.resize(n);
    return final;
}

std::wstring folderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// A read-only file is not ours to replace, nor one we cannot open for reading and writing: it
// loaded as empty, or another program holds it without sharing.
bool mayReplace(const std::wstring& path, DWORD& attributes, bool& exists)
{
    attributes = ::GetFileAttributesW(path.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE))
        return false;
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

bool isTemporaryName(const std::wstring& name)
{
    const std::wstring prefix = L".databaza.";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Anything but a file on disk (a console, a pipe, a folder) reads as empty.
std::intptr_t openRegular(const std::string& path)
{
    const HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    if (::GetFileType(h) == FILE_TYPE_DISK)
        return reinterpret_cast<std::intptr_t>(h);
    ::CloseHandle(h);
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
    if (handle_ != -1)
        ::CloseHandle(handle(handle_));
    handle_ = -1;
}

std::uint64_t Reader::size() const
{
    LARGE_INTEGER size{};
    return handle_ != -1 && ::GetFileSizeEx(handle(handle_), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

std::size_t Reader::read(std::uint64_t offset, char* into, std::size_t size)
{
    std::size_t done = 0;
    while (handle_ != -1 && done < size) {
        // The offset goes with each read, as pread takes it: nothing depends on a file position.
        OVERLAPPED at{};
        const std::uint64_t from = offset + done;
        at.Offset = static_cast<DWORD>(from);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(handle(handle_), into + done, chunk, &n, &at) || n == 0)
            break;
        done += n;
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
    : target_(narrow(targetOf(path)))
{
    const std::wstring target = wide(target_);
    DWORD attributes = 0;
    if (!mayReplace(target, attributes, exists_))
        return;
    // Hidden, system and archive come with the new file; the read-only one never gets this far.
    const DWORD kept = exists_ ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)
                               : FILE_ATTRIBUTE_ARCHIVE;
    const std::wstring folder = folderOf(target) + L"\\.databaza.";
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::minstd_rand random(static_cast<unsigned>(::GetTickCount64() ^ ::GetCurrentProcessId()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = folder;
        for (int i = 0; i < 6; ++i)
            name += static_cast<wchar_t>(letters[random() % (sizeof letters - 1)]);
        const HANDLE h = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kept, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            temp_ = narrow(name);
            handle_ = reinterpret_cast<std::intptr_t>(h);
            ok_ = true;
            return;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return;
    }
}

Replacement::~Replacement()
{
    if (handle_ != -1)
        ::CloseHandle(handle(handle_));
    if (!temp_.empty())
        ::DeleteFileW(wide(temp_).c_str());
}

bool Replacement::write(std::string_view bytes)
{
    std::size_t done = 0;
    while (ok_ && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(handle(handle_), bytes.data() + done, chunk, &n, nullptr) || n == 0)
            ok_ = false;
        else
            done += n;
    }
    return ok_;
}

bool Replacement::commit()
{
    if (!ok_)
        return false;
    ok_ = ::FlushFileBuffers(handle(handle_)) != 0;
    ok_ = ::CloseHandle(handle(handle_)) != 0 && ok_;
    handle_ = -1;
    ok_ = ok_ && ::MoveFileExW(wide(temp_).c_str(), wide(target_).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok_)
        return false;
    temp_.clear();
    return true;
}

DatabaseLock::DatabaseLock(const std::string& path)
{
    // One lock for the folder, as every save into it makes its temporary files there. A link in
    // the lock file's place is not followed.
    const std::wstring lockName = folderOf(targetOf(path)) + L"\\.databaza.ini.lock";
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(lockName.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) // someone else's lock file: reading is enough to lock it
        h = ::CreateFileW(lockName.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED at{};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        handle_ = reinterpret_cast<std::intptr_t>(h);
        return;
    }
    busy_ = ::GetLastError() == ERROR_LOCK_VIOLATION;
    ::CloseHandle(h);
}

DatabaseLock::~DatabaseLock()
{
    if (handle_ == -1)
        return;
    OVERLAPPED at{};
    ::UnlockFileEx(handle(handle_), 0, 1, 0, &at);
    ::CloseHandle(handle(handle_));
}

void removeStaleTemporaries(const std::string& path)
{
    const std::wstring folder = folderOf(targetOf(path)) + L"\\";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L".databaza.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // Folders and links of such a name are not ours.
        const DWORD notOurs = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if (!(found.dwFileAttributes & notOurs) && isTemporaryName(found.cFileName))
            ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

} // namespace files
