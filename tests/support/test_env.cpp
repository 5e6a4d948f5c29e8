/*
 * Swaps four environment variables for paths under a temporary directory and puts them back on
 * destruction, beside small file and path helpers. The change is process-wide, so overlapping
 * ScopedXdgHome objects must end in reverse order of creation.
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
        // Kept apart from the value because qgetenv returns an empty array for both an unset and
        // an empty variable.
        had_[i] = qEnvironmentVariableIsSet(kVars[i]);
        saved_[i] = qgetenv(kVars[i]);
        QDir().mkpath(values[i]);
        qputenv(kVars[i], values[i].toUtf8());
    }
}

ScopedXdgHome::~ScopedXdgHome() {
    for (int i = 0; i < 4; ++i) {
        if (had_[i])
            qputenv(kVars[i], saved_[i]);
        else
            qunsetenv(kVars[i]);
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
    // A file that can't be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString BinaryDir() { return qEnvironmentVariable("QORN_TEST_BINARY_DIR"); }
QString SourceDir() { return qEnvironmentVariable("QORN_SOURCE_DIR"); }

}  // namespace qorn_test
