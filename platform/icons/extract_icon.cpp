// ExtractIcon and LoadIcon: which source a file is, how many icons it holds
// and the images of one of them.
#include <map>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/icons/icon_sources.h"
#include "platform/resources.h"

// Qt resources compiled into a static library must be pulled in by name.
static void InitBuiltInIconResources() { Q_INIT_RESOURCE(icons); }

namespace platform {

// The window layer holds the program's resource table. The icon layer sits
// below it and must link without it (its own tests do), so it asks for the
// table only where the program has one.
const Resources* GetResources() __attribute__((weak));

namespace detail {
namespace {

// Our own drawings, in the order of the program file's icons: index 0 the
// group icon, index 1 the empty window that items without an icon show.
constexpr const char* kBuiltInIcons[] = {
    ":/icons/group.svg",    ":/icons/window.svg", ":/icons/document.svg",
    ":/icons/folder.svg",   ":/icons/terminal.svg", ":/icons/gear.svg",
};
constexpr const char* kApplicationIcon = ":/icons/window.svg";

enum class Kind { None, Own, Ico, Module, Picture, DesktopEntry, Executable };

struct Source {
    Kind kind = Kind::None;
    QString path;
};

std::vector<QString> BuiltInIconPaths() {
    InitBuiltInIconResources();
    std::vector<QString> paths;
    if (GetResources) {
        if (const Resources* r = GetResources())
            for (const IconResource& icon : r->icons) paths.push_back(QString::fromUtf8(icon.path));
    }
    if (paths.empty())
        for (const char* path : kBuiltInIcons) paths.push_back(QString::fromUtf8(path));
    return paths;
}

QString OwnExecutable() {
    static const QString path = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).canonicalFilePath();
    return path;
}

bool IsOwnName(const QString& name) {
    const qsizetype cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const QString base = name.mid(cut + 1).toLower();
    return base == u"qorn" || base == u"qorn.exe";
}

// The program's own file: its real path, or the bare names the logic uses
// for it, whatever the working directory holds. A path to it that does not
// exist here (a Windows path kept in an old group file, the group home's
// name for the program) means it too.
bool IsOwnFile(const QString& name, const QFileInfo& info) {
    const bool bare = !name.contains('/') && !name.contains('\\');
    if (bare && IsOwnName(name)) return true;
    if (info.exists()) return info.canonicalFilePath() == OwnExecutable();
    return IsOwnName(name);
}

QByteArray Head(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(4096);
}

Source Classify(const char* file) {
    if (!file || !*file) return {};
    const QString name = QString::fromUtf8(file);
    QFileInfo info(name);
    if (IsOwnFile(name, info)) return {Kind::Own, name};
    if (!info.exists()) {
        if (name.contains('/') || name.contains('\\')) return {};
        const QString found = QStandardPaths::findExecutable(name);
        if (found.isEmpty()) return {};
        info = QFileInfo(found);
        if (info.canonicalFilePath() == OwnExecutable()) return {Kind::Own, found};
    }
    // Only regular files: a FIFO or a device would block or never end.
    if (!info.isFile() || info.size() == 0 || info.size() > kMaxIconFileBytes) return {};
    const QString path = info.filePath();
    const QByteArray head = Head(path);
    if (head.size() >= 4 && head.startsWith(QByteArray("\0\0\1\0", 4))) return {Kind::Ico, path};
    if (head.startsWith("MZ")) return {Kind::Module, path};
    if (head.startsWith("\x89PNG") || head.startsWith("BM") || head.startsWith("/* XPM */") ||
        head.contains("<svg") || info.suffix().compare("svgz", Qt::CaseInsensitive) == 0)
        return {Kind::Picture, path};
    if (info.suffix() == u"desktop" && head.contains("[Desktop Entry]")) return {Kind::DesktopEntry, path};
    if (info.isExecutable() && (head.startsWith("\x7F" "ELF") || head.startsWith("#!")))
        return {Kind::Executable, path};
    return {};
}

// The whole file, mapped rather than read where the file system allows.
class FileBytes {
public:
    explicit FileBytes(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly) || file_.size() > kMaxIconFileBytes) return;
        if (uchar* p = file_.map(0, file_.size())) {
            bytes_ = {p, static_cast<std::size_t>(file_.size())};
            return;
        }
        copy_ = file_.readAll();
        bytes_ = {reinterpret_cast<const std::uint8_t*>(copy_.constData()), static_cast<std::size_t>(copy_.size())};
    }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    QFile file_;
    QByteArray copy_;
    std::span<const std::uint8_t> bytes_;
};

// The built-in drawings never change; each is rendered once.
std::vector<IconImage> BuiltInImages(const QString& path) {
    static auto& rendered = *new std::map<QString, std::vector<IconImage>>;
    auto it = rendered.find(path);
    if (it == rendered.end()) it = rendered.emplace(path, LoadPictureIcon(path)).first;
    return it->second;
}

// The logic asks for a file's count and then for its icon; the second
// question reuses the answer to the first while the file holds the same
// bytes. Only small icon files and pictures are remembered: names resolve
// through the theme and the desktop's entries, which change on their own.
std::vector<IconImage> SingleIconImages(const Source& s) {
    constexpr qint64 kMaxRemembered = 4 * 1024 * 1024;
    if (s.kind == Kind::DesktopEntry) return LoadNamedIcon(DesktopEntryIcon(s.path));
    if (s.kind == Kind::Executable) return LoadNamedIcon(IconOfKnownExecutable(s.path));
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRemembered) return LoadIconFileImages(s.path);
    const QByteArray bytes = file.readAll();
    struct Last {
        QString path;
        QByteArray bytes;
        std::vector<IconImage> images;
    };
    static auto& last = *new Last;
    if (last.path != s.path || last.bytes != bytes) {
        last.images = LoadIconFileImages(s.path);
        last.path = s.path;
        last.bytes = bytes;
    }
    return last.images;
}

std::vector<IconImage> ImagesOf(const Source& s, int index) {
    switch (s.kind) {
    case Kind::None: return {};
    case Kind::Own: {
        const std::vector<QString> paths = BuiltInIconPaths();
        if (index >= static_cast<int>(paths.size())) return {};
        return BuiltInImages(paths[static_cast<std::size_t>(index)]);
    }
    case Kind::Module: {
        FileBytes file(s.path);
        std::optional<ModuleIcons> icons = ReadModuleIcons(file.bytes());
        return icons ? DecodeModuleGroup(*icons, index) : std::vector<IconImage>{};
    }
    default: break;
    }
    // Every other source holds one icon.
    return index == 0 ? SingleIconImages(s) : std::vector<IconImage>{};
}

int CountIcons(const Source& s) {
    switch (s.kind) {
    case Kind::None: return 0;
    case Kind::Own: return static_cast<int>(BuiltInIconPaths().size());
    case Kind::Module: {
        FileBytes file(s.path);
        std::optional<ModuleIcons> icons = ReadModuleIcons(file.bytes());
        return icons ? static_cast<int>(icons->groups.size()) : 0;
    }
    default: return ImagesOf(s, 0).empty() ? 0 : 1;
    }
}

}  // namespace

// Only icon files and pictures: an Icon key naming an executable or another
// entry would lead back here without end.
std::vector<IconImage> LoadIconFileImages(const QString& path) {
    const Source s = Classify(path.toUtf8().constData());
    if (s.kind == Kind::Ico) {
        FileBytes file(s.path);
        return ReadIcoFile(file.bytes());
    }
    if (s.kind == Kind::Picture) return LoadPictureIcon(s.path);
    return {};
}

}  // namespace detail

int ExtractIconCount(HINSTANCE, const char* file) { return detail::CountIcons(detail::Classify(file)); }

HICON ExtractIcon(HINSTANCE instance, const char* file, int index) {
    if (index == -1)
        return reinterpret_cast<HICON>(static_cast<std::intptr_t>(ExtractIconCount(instance, file)));
    if (index < 0) return nullptr;
    return detail::NewIcon(detail::ImagesOf(detail::Classify(file), index));
}

HICON LoadIcon(HINSTANCE, ResourceId id) {
    // Shared icons live as long as the process.
    static auto& loaded = *new std::map<ResourceId, HICON>;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second;

    InitBuiltInIconResources();
    QString path;
    if (id == IDI_APPLICATION) {
        path = QString::fromUtf8(detail::kApplicationIcon);
    } else if (GetResources && GetResources() && !GetResources()->icons.empty()) {
        for (const IconResource& icon : GetResources()->icons)
            if (icon.id == id) path = QString::fromUtf8(icon.path);
    } else if (id >= 1 && id <= static_cast<int>(std::size(detail::kBuiltInIcons))) {
        path = QString::fromUtf8(detail::kBuiltInIcons[id - 1]);
    }
    if (path.isEmpty()) return nullptr;
    HICON icon = detail::NewIcon(detail::BuiltInImages(path), true);
    if (icon) loaded.emplace(id, icon);
    return icon;
}

}  // namespace platform
