#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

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

private:
    QString previous_;
    QTemporaryDir dir_;
};
