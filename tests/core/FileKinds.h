#pragma once

#include <QFile>
#include <QPair>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Something other than a regular file under name, in the working folder: "fifo", "socket",
// "link to fifo" (a link to real.fifo beside it), "link to device" (a link to /dev/zero).
inline bool makeSpecial(const QString& kind, const char* name = "databaza.ini")
{
    if (kind == "fifo")
        return ::mkfifo(name, 0644) == 0;
    if (kind == "link to fifo")
        return ::mkfifo("real.fifo", 0644) == 0 && QFile::link("real.fifo", name);
    if (kind == "link to device")
        return QFile::link("/dev/zero", name);
    if (kind == "socket") {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (s >= 0)
            ::close(s);
        return bound;
    }
    return false;
}

// The type bits of path itself and, for a link, of its target; -1 for what is missing.
inline QPair<int, int> fileTypes(const char* path)
{
    struct stat own {};
    struct stat target {};
    return {::lstat(path, &own) == 0 ? int(own.st_mode & S_IFMT) : -1,
            ::stat(path, &target) == 0 ? int(target.st_mode & S_IFMT) : -1};
}
