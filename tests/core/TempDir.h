#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// A fresh folder that becomes the working folder, as the program finds its database there.
class WorkingDir {
public:
    WorkingDir()
        : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
    }
    ~WorkingDir() { QDir::setCurrent(previous_); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    static void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(name));
        f.write(bytes);
    }
    static QByteArray read(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Mode 0444 or 0644 on POSIX; the read-only attribute on Windows.
    static bool setWritable(const QString& name, bool writable)
    {
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        return QFile::setPermissions(name, writable ? read | QFile::WriteOwner | QFile::WriteUser : read);
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

#ifdef Q_OS_WIN
// The file opened without sharing, as another program may hold it, for the life of the object.
class HeldOpen {
public:
    explicit HeldOpen(const QString& name)
        : h_(::CreateFileW(reinterpret_cast<const wchar_t*>(name.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (held())
            ::CloseHandle(h_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};
#endif
