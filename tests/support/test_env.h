// Test helpers shared by every test: private XDG directories and files.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qorn_test {

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME into a fresh
// temporary directory for the life of the object, so tests never touch the
// user's files.
class ScopedXdgHome {
public:
    ScopedXdgHome();
    ~ScopedXdgHome();
    QString root() const { return dir_.path(); }
    QString configHome() const { return dir_.path() + "/config"; }
    QString dataHome() const { return dir_.path() + "/data"; }

private:
    QTemporaryDir dir_;
    QByteArray saved_[4];
    bool had_[4] = {};
};

// Points XDG_DATA_DIRS and XDG_CONFIG_DIRS, for the life of the object, at
// folders that show the system's MIME database and icon themes but none of
// its applications or default applications: what opens which kind of file
// is then only what the test sets up, whatever the machine has installed
// (a file manager opens folders, an office suite spreadsheets). GIO reads
// these once per process, so a test makes this before its first case.
class ScopedNoSystemApplications {
public:
    ScopedNoSystemApplications();
    ~ScopedNoSystemApplications();

private:
    QTemporaryDir dir_;
    QByteArray saved_[2];
    bool had_[2] = {};
};

// Writes a file (parent directories created); returns its path.
QString WriteFile(const QString& path, const QByteArray& content);
QByteArray ReadFile(const QString& path);
// The build directory and the source directory, from the test's environment.
QString BinaryDir();
QString SourceDir();

}  // namespace qorn_test
