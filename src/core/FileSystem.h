#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Everything the program asks of the file system. One implementation per system; nothing else in
// the program calls the system's file functions.
namespace files {

// The whole file. A missing or unreadable file, or one that is not a regular file (a FIFO, a
// device), reads as empty; nothing here waits for a writer.
std::string readAll(const std::string& path);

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

} // namespace files
