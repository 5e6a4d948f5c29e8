/*
 * Resolves the running executable through /proc/self/exe, then compares it with the compiled-in
 * build directory or joins relative paths to its folder.
 */
#include "platform/program_files/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString ExecutablePath() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

}  // namespace

bool RunningFromBuildTree() {
    const QString exe = ExecutablePath();
    const QString build = QFileInfo(QStringLiteral(QORN_BUILD_DIR)).canonicalFilePath();
    // Without the added slash, /src/build2 would match /src/build; an empty build would match
    // every absolute path.
    return !exe.isEmpty() && !build.isEmpty() && exe.startsWith(build + QLatin1Char('/'));
}

QString InstalledBesideProgram(const char* relativeToBin) {
    const QString exe = ExecutablePath();
    if (exe.isEmpty())
        return {};
    // Tidied as text only: /usr/bin/../share/x becomes /usr/share/x, whether or not it exists.
    return QDir::cleanPath(QFileInfo(exe).absolutePath() + QLatin1Char('/') + QString::fromUtf8(relativeToBin));
}

}  // namespace platform
