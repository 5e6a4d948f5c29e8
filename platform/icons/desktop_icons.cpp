// Icons that the desktop names: the Icon key of desktop entries, looked up
// through the icon theme, and the entries that name an executable.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QIcon>
#include <QStandardPaths>

#include "platform/icons/icon_sources.h"

namespace platform::detail {
namespace {

constexpr qint64 kMaxDesktopEntryBytes = 1024 * 1024;

struct DesktopEntry {
    QString icon;
    QString exec;
    QString tryExec;
    bool hidden = false;
};

// String values escape \s, \n, \t, \r and \\.
QString Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar c = value[++i];
        if (c == 's') out += ' ';
        else if (c == 'n') out += '\n';
        else if (c == 't') out += '\t';
        else if (c == 'r') out += '\r';
        else out += c;
    }
    return out;
}

bool ReadDesktopEntry(const QString& path, DesktopEntry* entry) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDesktopEntryBytes) return false;
    const QString text = QString::fromUtf8(file.read(kMaxDesktopEntryBytes));
    bool inMain = false;
    bool sawMain = false;
    for (QStringView line : QStringView(text).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            inMain = line == u"[Desktop Entry]";
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        const QStringView key = line.left(eq).trimmed();
        const QString value = Unescape(line.mid(eq + 1).trimmed().toString());
        // The first value of a key counts; localised keys carry "[...]" and
        // do not match.
        if (key == u"Icon" && entry->icon.isEmpty()) entry->icon = value;
        else if (key == u"Exec" && entry->exec.isEmpty()) entry->exec = value;
        else if (key == u"TryExec" && entry->tryExec.isEmpty()) entry->tryExec = value;
        else if (key == u"Hidden") entry->hidden = value == u"true";
    }
    return sawMain;
}

// The program of an Exec line: its first word, which may be quoted.
QString ExecProgram(const QString& exec) {
    qsizetype i = 0;
    while (i < exec.size() && exec[i].isSpace()) ++i;
    QString word;
    if (i < exec.size() && exec[i] == '"') {
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            word += exec[i];
        }
        return word;
    }
    while (i < exec.size() && !exec[i].isSpace()) word += exec[i++];
    return word;
}

QString Resolve(const QString& program) {
    if (program.isEmpty()) return {};
    const QString found = program.contains('/') ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

QStringList ApplicationDirs() {
    QStringList dirs;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty()) home = QDir::homePath() + "/.local/share";
    dirs << home + "/applications";
    QString data = qEnvironmentVariable("XDG_DATA_DIRS");
    if (data.isEmpty()) data = "/usr/local/share:/usr/share";
    for (const QString& d : data.split(':', Qt::SkipEmptyParts)) dirs << d + "/applications";
    return dirs;
}

// Executable (canonical path) to Icon value, built from every desktop entry
// once and again when a directory or the environment changes.
class ExecutableIndex {
public:
    QString IconOf(const QString& canonical) {
        const QString stamp = Stamp();
        if (stamp != stamp_) Build(stamp);
        return icons_.value(canonical);
    }

private:
    static QString Stamp() {
        QString stamp = qEnvironmentVariable("PATH");
        for (const QString& dir : ApplicationDirs()) {
            stamp += '\n' + dir;
            QDirIterator it(dir, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            stamp += QString::number(QFileInfo(dir).lastModified().toMSecsSinceEpoch());
            while (it.hasNext())
                stamp += ':' + QString::number(QFileInfo(it.next()).lastModified().toMSecsSinceEpoch());
        }
        return stamp;
    }

    void Build(const QString& stamp) {
        stamp_ = stamp;
        icons_.clear();
        QSet<QString> seenIds;
        for (const QString& dir : ApplicationDirs()) {
            QDirIterator it(dir, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // An entry of an earlier directory hides one of the same id
                // in a later one.
                const QString id = QDir(dir).relativeFilePath(path).replace('/', '-');
                if (seenIds.contains(id)) continue;
                seenIds.insert(id);
                DesktopEntry entry;
                if (!ReadDesktopEntry(path, &entry) || entry.hidden || entry.icon.isEmpty()) continue;
                for (const QString& program : {entry.tryExec, ExecProgram(entry.exec)}) {
                    const QString canonical = Resolve(program);
                    if (!canonical.isEmpty() && !icons_.contains(canonical)) icons_.insert(canonical, entry.icon);
                }
            }
        }
    }

    QString stamp_;
    QHash<QString, QString> icons_;
};

std::vector<IconImage> LoadFromPixmapDirs(const QString& name) {
    QString data = qEnvironmentVariable("XDG_DATA_DIRS");
    if (data.isEmpty()) data = "/usr/local/share:/usr/share";
    for (const QString& d : data.split(':', Qt::SkipEmptyParts)) {
        for (const char* ext : {"", ".png", ".svg", ".xpm"}) {
            const QString path = d + "/pixmaps/" + name + ext;
            if (QFileInfo(path).isFile()) return LoadPictureIcon(path);
        }
    }
    return {};
}

}  // namespace

QString DesktopEntryIcon(const QString& path) {
    DesktopEntry entry;
    if (!ReadDesktopEntry(path, &entry)) return {};
    return entry.icon;
}

QString IconOfKnownExecutable(const QString& executable) {
    static ExecutableIndex index;
    const QString canonical = QFileInfo(executable).canonicalFilePath();
    if (canonical.isEmpty()) return {};
    QString icon = index.IconOf(canonical);
    if (icon.isEmpty() && QIcon::hasThemeIcon(QFileInfo(canonical).fileName()))
        icon = QFileInfo(canonical).fileName();
    return icon;
}

std::vector<IconImage> LoadNamedIcon(const QString& nameOrPath) {
    if (nameOrPath.isEmpty()) return {};
    if (nameOrPath.startsWith('/')) return LoadIconFileImages(nameOrPath);
    // Names should come without an extension; some entries give one anyway.
    QString name = nameOrPath;
    for (const char* ext : {".png", ".svg", ".xpm"})
        if (name.endsWith(ext)) name.chop(4);
    if (name.contains('/')) return {};
    std::vector<IconImage> images = ImagesOfQIcon(QIcon::fromTheme(name));
    if (images.empty()) images = LoadFromPixmapDirs(name);
    return images;
}

}  // namespace platform::detail
