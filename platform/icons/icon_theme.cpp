// Theme icons found as the freedesktop icon theme rules find them, from a
// listing of each of the theme's folders made once, rather than by asking
// for every file name in every one of its folders. A theme like hicolor
// lists some six hundred folders; without the theme's own cache file that
// was over a thousand probes of the file system for each icon.
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QSettings>

#include "platform/icons/icon_sources.h"

namespace platform::detail {
namespace {

enum class DirType { Fixed, Scalable, Threshold };

struct ThemeDir {
    QString name;  // below the theme's folder, e.g. 48x48/apps
    int size = 0;
    int scale = 1;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    DirType type = DirType::Threshold;
};

struct Theme {
    std::vector<ThemeDir> dirs;
    QStringList inherits;
    // The theme's folder in each search path that has one.
    QStringList roots;
    // The files of each folder (folder path to file names), listed once
    // and only when a look-up needs that folder: an icon found at the size
    // asked for needs only the few folders of that size, not hicolor's six
    // hundred. A missing folder lists no files.
    mutable std::map<QString, std::set<QString>> files;
    const std::set<QString>& Listing(const QString& folder) const {
        auto it = files.find(folder);
        if (it != files.end()) return it->second;
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
        return files.emplace(folder, std::set<QString>(names.begin(), names.end())).first->second;
    }
};

// Whether the folder of d holds icons of size at scale.
bool Matches(const ThemeDir& d, int size, int scale) {
    if (d.scale != scale) return false;
    switch (d.type) {
    case DirType::Fixed: return d.size == size;
    case DirType::Scalable: return d.minSize <= size && size <= d.maxSize;
    case DirType::Threshold: return d.size - d.threshold <= size && size <= d.size + d.threshold;
    }
    return false;
}

int Distance(const ThemeDir& d, int size, int scale) {
    const int want = size * scale;
    switch (d.type) {
    case DirType::Fixed: return std::abs(d.size * d.scale - want);
    case DirType::Scalable:
        if (want < d.minSize * d.scale) return d.minSize * d.scale - want;
        if (want > d.maxSize * d.scale) return want - d.maxSize * d.scale;
        return 0;
    case DirType::Threshold:
        if (want < (d.size - d.threshold) * d.scale) return d.minSize * d.scale - want;
        if (want > (d.size + d.threshold) * d.scale) return want - d.maxSize * d.scale;
        return 0;
    }
    return INT_MAX;
}

std::unique_ptr<Theme> ReadTheme(const QString& name, const QStringList& searchPaths) {
    auto theme = std::make_unique<Theme>();
    QString index;
    for (const QString& base : searchPaths) {
        const QString root = base + '/' + name;
        if (!QFileInfo(root).isDir()) continue;
        theme->roots << root;
        if (index.isEmpty() && QFileInfo::exists(root + "/index.theme")) index = root + "/index.theme";
    }
    if (index.isEmpty()) return nullptr;
    QSettings ini(index, QSettings::IniFormat);
    ini.beginGroup("Icon Theme");
    const QStringList dirs = ini.value("Directories").toStringList() + ini.value("ScaledDirectories").toStringList();
    theme->inherits = ini.value("Inherits").toStringList();
    ini.endGroup();
    for (const QString& dir : dirs) {
        ini.beginGroup(dir);
        ThemeDir d;
        d.name = dir;
        d.size = ini.value("Size").toInt();
        d.scale = std::max(1, ini.value("Scale", 1).toInt());
        d.minSize = ini.value("MinSize", d.size).toInt();
        d.maxSize = ini.value("MaxSize", d.size).toInt();
        d.threshold = ini.value("Threshold", 2).toInt();
        const QString type = ini.value("Type", "Threshold").toString();
        d.type = type == u"Fixed" ? DirType::Fixed : type == u"Scalable" ? DirType::Scalable : DirType::Threshold;
        ini.endGroup();
        if (d.size > 0) theme->dirs.push_back(d);
    }
    return theme;
}

class ThemeLookup {
public:
    // With a name, that theme alone, whatever Qt's theme is.
    explicit ThemeLookup(QString only = {}) : only_(std::move(only)) {}

    // The file of the icon, or empty.
    QString Find(const QString& name, int size, int scale) {
        Refresh();
        for (const Theme* theme : chain_) {
            const QString file = FindIn(*theme, name, size, scale);
            if (!file.isEmpty()) return file;
        }
        return {};
    }

private:
    // Themes are read again when the theme or its search paths change.
    void Refresh() {
        const QString theme = only_.isEmpty() ? QIcon::themeName() : only_;
        const QStringList paths = QIcon::themeSearchPaths();
        if (theme == theme_ && paths == paths_) return;
        theme_ = theme;
        paths_ = paths;
        themes_.clear();
        chain_.clear();
        if (!only_.isEmpty()) {
            if (const Theme* t = Get(only_)) chain_.push_back(t);
            return;
        }
        // The theme, the themes it inherits (breadth first, each once), then
        // the fallback and hicolor.
        QStringList names = {theme};
        std::set<QString> seen;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i].isEmpty() || !seen.insert(names[i]).second) continue;
            if (const Theme* t = Get(names[i])) {
                chain_.push_back(t);
                names << t->inherits;
            }
            if (i + 1 == names.size()) names << QIcon::fallbackThemeName() << QStringLiteral("hicolor");
        }
    }

    const Theme* Get(const QString& name) {
        auto it = themes_.find(name);
        if (it == themes_.end()) it = themes_.emplace(name, ReadTheme(name, paths_)).first;
        return it->second.get();
    }

    // The first folder of the size that holds the icon, else the folder of
    // the nearest size.
    static QString FindIn(const Theme& theme, const QString& name, int size, int scale) {
        for (const ThemeDir& d : theme.dirs) {
            if (!Matches(d, size, scale)) continue;
            for (const QString& root : theme.roots) {
                const QString folder = root + '/' + d.name;
                for (const char* ext : {".png", ".svg", ".xpm"})
                    if (theme.Listing(folder).count(name + QLatin1String(ext))) return folder + '/' + name + ext;
            }
        }
        QString closest;
        int best = INT_MAX;
        for (const ThemeDir& d : theme.dirs) {
            if (Matches(d, size, scale)) continue;
            const int distance = Distance(d, size, scale);
            if (distance >= best) continue;
            for (const QString& root : theme.roots) {
                const QString folder = root + '/' + d.name;
                for (const char* ext : {".png", ".svg", ".xpm"}) {
                    if (distance >= best || !theme.Listing(folder).count(name + QLatin1String(ext))) continue;
                    best = distance;
                    closest = folder + '/' + name + ext;
                }
            }
        }
        return closest;
    }

    const QString only_;
    QString theme_;
    QStringList paths_;
    std::map<QString, std::unique_ptr<Theme>> themes_;
    std::vector<const Theme*> chain_;
};

}  // namespace

QString ThemeIconFile(const QString& name) {
    static auto& lookup = *new ThemeLookup;
    return lookup.Find(name, 32, DrawnIconSide() / 32);
}

QString LastResortIconFile(const QString& name) {
    static auto& lookup = *new ThemeLookup(kLastResortTheme);
    return lookup.Find(name, 32, DrawnIconSide() / 32);
}

std::vector<IconImage> LoadThemeIcon(const QString& name) {
    const QString file = ThemeIconFile(name);
    if (file.isEmpty()) return {};
    // A theme may hold an icon only far larger than the grid draws it; it
    // is decoded at the grid's side, and not kept larger within the run (the
    // drawn-icon cache keeps it between runs).
    return LoadPictureIconFitted(file);
}

}  // namespace platform::detail
