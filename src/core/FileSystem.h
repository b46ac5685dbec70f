#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Everything the program asks of the file system. One implementation per system; nothing else in
// the program calls the system's file functions.
namespace files {

// The database in the working folder, written as the system writes a relative path; the error
// texts show it so.
extern const char databaseName[];

// The whole file. A missing or unreadable file, or one that is not a regular file (a FIFO, a
// device), reads as empty; nothing here waits for a writer.
std::string readAll(const std::string& path);

// The same bytes as readAll gives, read piece by piece from one opened file.
class Reader {
public:
    explicit Reader(const std::string& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::uint64_t size() const; // 0 for a file that reads as empty
    // Up to size bytes from offset on; fewer only at the end of the file or on a failure.
    std::size_t read(std::uint64_t offset, char* into, std::size_t size);
    // Lets go of the file before the end of the object: Windows replaces no file that is open.
    void close();

private:
    std::intptr_t handle_ = -1;
};

// A new content for a file that appears all at once: the bytes go to a temporary file beside the
// target (a symbolic link's target, never the link), and commit() puts it in the target's place
// only once every byte is on disk. Whatever fails on the way, the old file stays as it was.
class Replacement {
public:
    // ok() is false when the target may not be replaced: not writable for its owner, not a
    // regular file, not readable (it loaded as empty, and replacing it would lose it).
    explicit Replacement(const std::string& path);
    ~Replacement(); // removes the temporary file unless committed
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool ok() const { return ok_; }
    bool write(std::string_view bytes);
    // Flushes, keeps the old file's permissions and owner, and renames over the target.
    bool commit();

private:
    std::string target_;
    std::string temp_;
    std::intptr_t handle_ = -1;
    bool ok_ = false;
    bool exists_ = false;
};

// An advisory lock on the database at path for the life of the object, on a lock file
// ".databaza.ini.lock" beside the database's real target (a symbolic link followed). The system
// lets go of it when the process ends, so a crash leaves no stale lock.
class DatabaseLock {
public:
    explicit DatabaseLock(const std::string& path);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // True when another running program holds the lock on this database. A lock file that cannot
    // be made (a read-only folder) is no reason to refuse the start.
    bool busy() const { return busy_; }
    // True when this program holds the lock.
    bool held() const { return handle_ >= 0; }

private:
    std::intptr_t handle_ = -1;
    bool busy_ = false;
};

// Removes the temporary files that an interrupted Replacement left beside the database's real
// target: names of the form ".databaza." followed by exactly six letters or digits. Nothing else.
void removeStaleTemporaries(const std::string& path);

} // namespace files
