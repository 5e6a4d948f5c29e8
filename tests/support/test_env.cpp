/*
 * Swaps environment variables of the running process for paths in temporary directories, and puts
 * the old values back on destruction. Both classes record a variable before overwriting it, so
 * overlapping objects of one class must be destroyed in reverse order of creation. The file and
 * directory helpers keep no state.
 */
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace qorn_test {

namespace {
const char* const kVars[4] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
}

ScopedXdgHome::ScopedXdgHome() {
    const QString values[4] = {dir_.path(), configHome(), dataHome(), dir_.path() + "/cache"};
    for (int i = 0; i < 4; ++i) {
        // An unset variable and an empty one both read back as empty, so this flag tells the
        // destructor whether to set or unset.
        had_[i] = qEnvironmentVariableIsSet(kVars[i]);
        saved_[i] = qgetenv(kVars[i]);
        QDir().mkpath(values[i]);
        qputenv(kVars[i], values[i].toUtf8());
    }
}

ScopedXdgHome::~ScopedXdgHome() {
    // Runs before dir_ is destroyed, so the variables stop naming the directory before it is
    // removed.
    for (int i = 0; i < 4; ++i) {
        if (had_[i])
            qputenv(kVars[i], saved_[i]);
        else
            qunsetenv(kVars[i]);
    }
}

ScopedNoSystemApplications::ScopedNoSystemApplications() {
    const char* const vars[2] = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};
    for (int i = 0; i < 2; ++i) {
        had_[i] = qEnvironmentVariableIsSet(vars[i]);
        saved_[i] = qgetenv(vars[i]);
    }
    // The base directory rules: unset or empty means these two.
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = "/usr/local/share:/usr/share";
    QStringList shown;
    for (const QString& data : system.split(':', Qt::SkipEmptyParts)) {
        // Numbered in search order, which keeps precedence: /usr/local/share:/usr/share becomes
        // data0:data1.
        const QString mirror = QString("%1/data%2").arg(dir_.path()).arg(shown.size());
        QDir().mkpath(mirror);
        // Only these subfolders are linked, so an "applications" folder beside them stays out of
        // sight.
        for (const char* part : {"mime", "icons", "pixmaps"})
            if (QFileInfo::exists(data + "/" + part))
                QFile::link(data + "/" + part, mirror + "/" + part);
        shown << mirror;
    }
    // Left empty, so no system-wide default applications are found through it.
    QDir().mkpath(dir_.path() + "/config");
    qputenv(vars[0], shown.join(':').toUtf8());
    qputenv(vars[1], (dir_.path() + "/config").toUtf8());
}

ScopedNoSystemApplications::~ScopedNoSystemApplications() {
    const char* const vars[2] = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};
    for (int i = 0; i < 2; ++i) {
        if (had_[i])
            qputenv(vars[i], saved_[i]);
        else
            qunsetenv(vars[i]);
    }
}

QString WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString BinaryDir() { return qEnvironmentVariable("QORN_TEST_BINARY_DIR"); }
QString SourceDir() { return qEnvironmentVariable("QORN_SOURCE_DIR"); }

}  // namespace qorn_test
