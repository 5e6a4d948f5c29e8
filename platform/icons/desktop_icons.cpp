// Icons that the desktop names: the Icon key of desktop entries, looked up
// through the icon theme, and the entries that name an executable.
#include <cstdlib>
#include <string>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QIcon>
#include <QStandardPaths>

#include "platform/icons/file_stamp.h"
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

// Executable (canonical path) to Icon value, built from every desktop entry
// once and again when an application directory or the environment changes.
// Adding, removing or renaming an entry changes its directory's stamp; the
// stamps of the directories seen at the last build tell whether the index
// still holds, without walking them again.
class ExecutableIndex {
public:
    QString IconOf(const QString& canonical) {
        if (!Current()) Build();
        return icons_.value(canonical);
    }

private:
    struct Stamped {
        QString path;
        std::optional<FileStamp> stamp;
        bool operator==(const Stamped&) const = default;
    };

    // The variables that name the directories and resolve the programs.
    static std::string Environment() {
        std::string key;
        for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* value = std::getenv(name);
            key += value ? value : "";
            key += '\0';
        }
        return key;
    }

    bool Current() {
        if (!built_ || Environment() != environment_) return false;
        for (const Stamped& dir : dirs_)
            if (StampOf(dir.path) != dir.stamp) return false;
        if (!unsettled_) return true;
        // A directory or entry changed in its last tick may change again
        // unseen; the entries are compared one by one until all have settled.
        if (EntryStamps() != entries_) return false;
        unsettled_ = AnyUnsettled();
        return true;
    }

    bool AnyUnsettled() const {
        const auto unsettled = [](const Stamped& s) { return s.stamp && StampMayHideChanges(*s.stamp); };
        for (const Stamped& dir : dirs_)
            if (unsettled(dir)) return true;
        for (const std::vector<Stamped>& files : entries_)
            for (const Stamped& file : files)
                if (unsettled(file)) return true;
        return false;
    }

    // The entries below each application directory, in its order.
    std::vector<std::vector<Stamped>> EntryStamps() const {
        std::vector<std::vector<Stamped>> stamps;
        for (const QString& dir : roots_) {
            std::vector<Stamped>& files = stamps.emplace_back();
            QDirIterator it(dir, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                files.push_back({path, StampOf(path)});
            }
        }
        return stamps;
    }

    void Build() {
        built_ = true;
        environment_ = Environment();
        roots_ = ApplicationDirs();
        dirs_.clear();
        for (const QString& root : roots_) {
            dirs_.push_back({root, StampOf(root)});
            QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString dir = it.next();
                dirs_.push_back({dir, StampOf(dir)});
            }
        }
        entries_ = EntryStamps();
        unsettled_ = AnyUnsettled();

        icons_.clear();
        QSet<QString> seenIds;
        for (qsizetype i = 0; i < roots_.size(); ++i) {
            const QDir base(roots_[i]);
            for (const Stamped& file : entries_[static_cast<std::size_t>(i)]) {
                // An entry of an earlier directory hides one of the same id
                // in a later one.
                const QString id = base.relativeFilePath(file.path).replace('/', '-');
                if (seenIds.contains(id)) continue;
                seenIds.insert(id);
                DesktopEntry entry;
                if (!ReadDesktopEntry(file.path, &entry) || entry.hidden || entry.icon.isEmpty()) continue;
                for (const QString& program : {entry.tryExec, ExecProgram(entry.exec)}) {
                    const QString canonical = Resolve(program);
                    if (!canonical.isEmpty() && !icons_.contains(canonical)) icons_.insert(canonical, entry.icon);
                }
            }
        }
    }

    bool built_ = false;
    std::string environment_;
    QStringList roots_;
    std::vector<Stamped> dirs_;
    std::vector<std::vector<Stamped>> entries_;
    bool unsettled_ = false;
    QHash<QString, QString> icons_;
};

QStringList DataDirs() {
    QString data = qEnvironmentVariable("XDG_DATA_DIRS");
    if (data.isEmpty()) data = "/usr/local/share:/usr/share";
    return data.split(':', Qt::SkipEmptyParts);
}

std::vector<IconImage> LoadFromPixmapDirs(const QString& name) {
    for (const QString& d : PixmapDirs()) {
        for (const char* ext : {"", ".png", ".svg", ".xpm"}) {
            const QString path = d + "/" + name + ext;
            if (QFileInfo(path).isFile()) return LoadPictureFile(path);
        }
    }
    return {};
}

}  // namespace

QStringList ApplicationDirs() {
    QStringList dirs;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty()) home = QDir::homePath() + "/.local/share";
    dirs << home + "/applications";
    for (const QString& d : DataDirs()) dirs << d + "/applications";
    return dirs;
}

QStringList PixmapDirs() {
    QStringList dirs;
    for (const QString& d : DataDirs()) dirs << d + "/pixmaps";
    return dirs;
}

QString DesktopEntryIcon(const QString& path) {
    DesktopEntry entry;
    if (!ReadDesktopEntry(path, &entry)) return {};
    return entry.icon;
}

QString IconOfKnownExecutable(const QString& canonical) {
    static auto& index = *new ExecutableIndex;
    if (canonical.isEmpty()) return {};
    QString icon = index.IconOf(canonical);
    if (icon.isEmpty()) {
        const QString base = QFileInfo(canonical).fileName();
        if (!ThemeIconFile(base).isEmpty()) icon = base;
    }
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
    std::vector<IconImage> images = LoadThemeIcon(name);
    if (images.empty()) images = LoadFromPixmapDirs(name);
    return images;
}

}  // namespace platform::detail
