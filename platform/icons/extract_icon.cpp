// ExtractIcon and LoadIcon: which source a file is, how many icons it holds
// and the images of one of them.
#include <unistd.h>

#include <map>
#include <string_view>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/icons/drawn_icon_cache.h"
#include "platform/icons/icon_file_cache.h"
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
    ":/icons/group.svg", ":/icons/window.svg", ":/icons/document.svg", ":/icons/folder.svg",
    ":/icons/terminal.svg", ":/icons/gear.svg", ":/icons/editor.svg", ":/icons/browser.svg",
    ":/icons/mail.svg", ":/icons/games.svg", ":/icons/music.svg", ":/icons/video.svg",
    ":/icons/pictures.svg", ":/icons/office.svg", ":/icons/calculator.svg", ":/icons/development.svg",
};
constexpr const char* kApplicationIcon = ":/icons/window.svg";

using Kind = SourceKind;

// Files larger than this are not remembered while their stamp may still
// hide a change: their bytes would have to be kept to compare.
constexpr qint64 kMaxUnsettledBytes = 4 * 1024 * 1024;

struct Source {
    Kind kind = Kind::None;
    QString path;
    // What is known of the file; none for the program's own file.
    std::shared_ptr<FileFacts> facts;
    // The icon a start before drew for the file, while it stays the same: a
    // start then need not open the file to learn what it is.
    std::optional<std::vector<IconImage>> drawn;
};

void InitBuiltInIconsOnce() {
    static const bool done = (InitBuiltInIconResources(), true);
    (void)done;
}

// The program sets its resource table after the platform has started (and
// may load an icon before that); a table, once set, stays as it is.
const std::vector<QString>& BuiltInIconPaths() {
    static const Resources* listed = nullptr;
    static auto& paths = *new std::vector<QString>;
    const Resources* table = GetResources ? GetResources() : nullptr;
    if (!paths.empty() && table == listed) return paths;
    InitBuiltInIconsOnce();
    listed = table;
    paths.clear();
    if (table)
        for (const IconResource& icon : table->icons) paths.push_back(QString::fromUtf8(icon.path));
    if (paths.empty())
        for (const char* path : kBuiltInIcons) paths.push_back(QString::fromUtf8(path));
    return paths;
}

QString OwnExecutable() {
    static const QString path = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).canonicalFilePath();
    return path;
}

// Only the file now at the program's path can have that real path, so the
// real path is worked out only for a file of the same inode.
bool IsOwnExecutable(const QString& path, const FileStamp& stamp) {
    // Taken once, not for every item: a file put at the program's path while
    // it runs (an upgrade) is another program than the one running.
    static const std::optional<FileStamp> own = StampOf(OwnExecutable());
    if (!own || own->device != stamp.device || own->inode != stamp.inode) return false;
    return QFileInfo(path).canonicalFilePath() == OwnExecutable();
}

bool IsOwnName(const QString& name) {
    const qsizetype cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const QString base = name.mid(cut + 1).toLower();
    return base == u"qorn" || base == u"qorn.exe";
}

// Most files of a group are programs; QByteArray's search took microseconds
// over each of their heads.
bool Contains(const QByteArray& bytes, std::string_view text) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())).find(text) != std::string_view::npos;
}

bool IsExecutableHere(const QString& path) { return ::access(QFile::encodeName(path).constData(), X_OK) == 0; }

// What kind of source the file at path is, and the facts that come with
// that, from its first bytes. The program's own file is known by its real
// path, so that a copy of it elsewhere is an executable like any other.
std::shared_ptr<FileFacts> Examine(const QString& path, const FileStamp& stamp, bool* remember) {
    auto facts = std::make_shared<FileFacts>();
    facts->stamp = stamp;
    *remember = true;
    if (IsOwnExecutable(path, stamp)) {
        facts->kind = Kind::Own;
        return facts;
    }
    // Only regular files: a FIFO or a device would block or never end.
    if (!S_ISREG(stamp.mode) || stamp.size == 0 || stamp.size > kMaxIconFileBytes) return facts;
    const bool unsettled = StampMayHideChanges(stamp);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *remember = false;
        return facts;
    }
    QByteArray head;
    if (unsettled && stamp.size <= kMaxUnsettledBytes) {
        facts->bytes = file.readAll();
        head = facts->bytes.left(4096);
    } else {
        *remember = !unsettled;
        head = file.read(4096);
    }
    const QString suffix = QFileInfo(path).suffix();
    if (head.size() >= 4 && head.startsWith(QByteArray("\0\0\1\0", 4))) facts->kind = Kind::Ico;
    else if (head.startsWith("MZ")) facts->kind = Kind::Module;
    else if (head.startsWith("\x89PNG") || head.startsWith("BM") || head.startsWith("/* XPM */") ||
             Contains(head, "<svg") || suffix.compare("svgz", Qt::CaseInsensitive) == 0)
        facts->kind = Kind::Picture;
    else if (suffix == u"desktop" && Contains(head, "[Desktop Entry]")) facts->kind = Kind::DesktopEntry;
    else if ((head.startsWith("\x7F" "ELF") || head.startsWith("#!")) && IsExecutableHere(path))
        facts->kind = Kind::Executable;
    else {
        facts->contentType = DocumentContentType(path, head);
        if (!facts->contentType.isEmpty()) facts->kind = Kind::Document;
    }
    return facts;
}

// The program's own file: its real path, or the bare names the logic uses
// for it, whatever the working directory holds. A path to it that does not
// exist here (a Windows path kept in an old group file, the group home's
// name for the program) means it too.
Source ClassifyNow(const char* file) {
    if (!file || !*file) return {};
    const QString name = QString::fromUtf8(file);
    const bool bare = !name.contains('/') && !name.contains('\\');
    if (bare && IsOwnName(name)) return {Kind::Own, name, nullptr, std::nullopt};
    QString path = name;
    std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) {
        if (IsOwnName(name)) return {Kind::Own, name, nullptr, std::nullopt};
        if (!bare) return {};
        path = QStandardPaths::findExecutable(name);
        if (path.isEmpty() || !(stamp = StampOf(path))) return {};
    }
    std::shared_ptr<FileFacts> facts = FileCache().Find(path, *stamp);
    // A warm start learns an item's icon from its file's stamp alone; only
    // files of one icon are drawn ahead, so the kind no longer matters.
    if (!facts && !IsOwnExecutable(path, *stamp))
        if (std::optional<std::vector<IconImage>> hit = DrawnIcons().Find(path, *stamp))
            return {Kind::Executable, path, nullptr, std::move(hit)};
    if (!facts) {
        bool remember = false;
        facts = Examine(path, *stamp, &remember);
        if (remember) FileCache().Insert(path, facts);
    }
    return {facts->kind, path, facts->kind == Kind::Own ? nullptr : facts, std::nullopt};
}

// What each file was found to be while an IconPreparation lives.
struct Prepared {
    int depth = 0;
    std::map<std::string, Source> sources;
};

Prepared& Preparation() {
    static auto& prepared = *new Prepared;
    return prepared;
}

Source Classify(const char* file) {
    Prepared& prepared = Preparation();
    if (prepared.depth == 0 || !file) return ClassifyNow(file);
    auto it = prepared.sources.find(file);
    if (it == prepared.sources.end()) it = prepared.sources.emplace(file, ClassifyNow(file)).first;
    return it->second;
}

// The whole file, mapped rather than read where the file system allows, or
// the bytes its facts were learnt from while those are kept.
class FileBytes {
public:
    FileBytes(const QString& path, const FileFacts& facts) : file_(path) {
        if (!facts.bytes.isEmpty()) {
            copy_ = facts.bytes;
        } else {
            if (!file_.open(QIODevice::ReadOnly) || file_.size() > kMaxIconFileBytes) return;
            if (uchar* p = file_.map(0, file_.size())) {
                bytes_ = {p, static_cast<std::size_t>(file_.size())};
                return;
            }
            copy_ = file_.readAll();
        }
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
    if (it == rendered.end()) it = rendered.emplace(path, LoadBuiltInIcon(path)).first;
    return it->second;
}

// Icon index of the file, decoded once while the file stays the same.
template <typename Decode>
std::vector<IconImage> RememberedIcon(const Source& s, int index, Decode decode) {
    FileFacts& facts = *s.facts;
    if (auto it = facts.icons.find(index); it != facts.icons.end()) return it->second;
    std::vector<IconImage> images = decode();
    facts.icons.emplace(index, images);
    FileCache().Trim(&facts);
    return images;
}

// Names resolve through the theme and the desktop's entries, which change
// on their own; within a run only what the file itself says is remembered.
// Between runs the drawn icon is, while the file, the theme and the
// desktop's folders stay as they were: a start then needs neither the
// theme nor the desktop's entries.
// The icon name or path a file of a named kind stands for.
QString IconNameOf(const Source& s) {
    if (s.kind == Kind::DesktopEntry) {
        if (!s.facts->entryIcon) s.facts->entryIcon = DesktopEntryIcon(s.path);
        return *s.facts->entryIcon;
    }
    if (s.kind == Kind::Document) return DocumentTypeIconName(s.facts->contentType);
    // Resolved only here: an icon drawn before needs no walk of the path.
    if (s.facts->canonical.isEmpty()) s.facts->canonical = QFileInfo(s.path).canonicalFilePath();
    return IconOfKnownExecutable(s.facts->canonical);
}

std::vector<IconImage> NamedIconOfFile(const Source& s) {
    DrawnIconCache& drawn = DrawnIcons();
    if (std::optional<std::vector<IconImage>> hit = drawn.Find(s.path, s.facts->stamp)) return *std::move(hit);
    const QString name = IconNameOf(s);
    std::vector<IconImage> images = LoadNamedIcon(name);
    drawn.Store(s.path, s.facts->stamp, images, name.startsWith('/') ? name : QString(), DrawnIconSide(),
                s.facts->bytes);
    return images;
}

// The picture whose decoding the file's icon will wait for, if any.
std::optional<PictureAhead> PictureToDecode(const Source& s) {
    if (s.drawn || !s.facts) return {};
    if (s.kind == Kind::Picture && !s.facts->icons.count(0)) return PictureAhead{s.path, kMaxPictureSide};
    if (s.kind == Kind::Picture) return {};
    if (s.kind != Kind::DesktopEntry && s.kind != Kind::Executable && s.kind != Kind::Document) return {};
    if (DrawnIcons().Holds(s.path, s.facts->stamp)) return {};
    QString name = IconNameOf(s);
    if (name.isEmpty()) return {};
    if (name.startsWith('/')) {
        const Source picture = Classify(name.toUtf8().constData());
        return picture.kind == Kind::Picture ? PictureToDecode(picture) : std::nullopt;
    }
    // As LoadNamedIcon goes: the theme's file for the name.
    for (const char* ext : {".png", ".svg", ".xpm"})
        if (name.endsWith(ext)) name.chop(4);
    if (name.contains('/') || (name = ThemeIconFile(name)).isEmpty()) return {};
    return PictureAhead{name, DrawnIconSide()};
}

std::vector<IconImage> SingleIconImages(const Source& s) {
    switch (s.kind) {
    case Kind::DesktopEntry:
    case Kind::Executable:
    case Kind::Document: return NamedIconOfFile(s);
    case Kind::Ico:
        return RememberedIcon(s, 0, [&] {
            FileBytes file(s.path, *s.facts);
            return ReadIcoFile(file.bytes());
        });
    case Kind::Picture: return RememberedIcon(s, 0, [&] { return LoadPictureIcon(s.path); });
    default: return {};
    }
}

std::vector<IconImage> ImagesOf(const Source& s, int index) {
    // Only files that hold one icon are drawn ahead.
    if (s.drawn) return index == 0 ? *s.drawn : std::vector<IconImage>{};
    switch (s.kind) {
    case Kind::None: return {};
    case Kind::Own: {
        const std::vector<QString>& paths = BuiltInIconPaths();
        if (index >= static_cast<int>(paths.size())) return {};
        return BuiltInImages(paths[static_cast<std::size_t>(index)]);
    }
    case Kind::Module:
        return RememberedIcon(s, index, [&] {
            FileBytes file(s.path, *s.facts);
            std::optional<ModuleIcons> icons = ReadModuleIcons(file.bytes());
            return icons ? DecodeModuleGroup(*icons, index) : std::vector<IconImage>{};
        });
    default: break;
    }
    // Every other source holds one icon.
    return index == 0 ? SingleIconImages(s) : std::vector<IconImage>{};
}

int CountIcons(const Source& s) {
    if (s.drawn) return s.drawn->empty() ? 0 : 1;
    switch (s.kind) {
    case Kind::None: return 0;
    case Kind::Own: return static_cast<int>(BuiltInIconPaths().size());
    case Kind::Module:
        if (!s.facts->moduleCount) {
            // A group that decodes to no image is no icon the caller could
            // get, so it is not counted.
            FileBytes file(s.path, *s.facts);
            std::optional<ModuleIcons> icons = ReadModuleIcons(file.bytes());
            int count = 0;
            for (int i = 0; icons && i < static_cast<int>(icons->groups.size()); ++i)
                count += DecodeModuleGroup(*icons, i).empty() ? 0 : 1;
            s.facts->moduleCount = count;
        }
        return *s.facts->moduleCount;
    default: return ImagesOf(s, 0).empty() ? 0 : 1;
    }
}

}  // namespace

// Only icon files and pictures: an Icon key naming an executable or another
// entry would lead back here without end.
std::vector<IconImage> LoadIconFileImages(const QString& path) {
    const Source s = Classify(path.toUtf8().constData());
    if (s.drawn) return {};
    if (s.kind == Kind::Ico || s.kind == Kind::Picture) return SingleIconImages(s);
    return {};
}

std::vector<IconImage> LoadPictureFile(const QString& path) {
    const Source s = Classify(path.toUtf8().constData());
    if (s.kind == Kind::Picture && !s.drawn) return SingleIconImages(s);
    if (!s.facts) return LoadPictureIcon(path);
    if (!s.facts->picture) {
        s.facts->picture = LoadPictureIcon(path);
        FileCache().Trim(s.facts.get());
    }
    return *s.facts->picture;
}

}  // namespace detail

IconPreparation::IconPreparation(const std::vector<std::string>& files) {
    using namespace detail;
    ++Preparation().depth;
    std::vector<PictureAhead> pictures;
    for (const std::string& file : files)
        if (std::optional<PictureAhead> picture = PictureToDecode(Classify(file.c_str()))) pictures.push_back(*picture);
    DecodePicturesAhead(pictures);
}

IconPreparation::~IconPreparation() {
    using namespace detail;
    if (--Preparation().depth > 0) return;
    EndDecodingAhead();
    Preparation().sources.clear();
}

void SaveIconCache() { detail::SaveDrawnIcons(); }

int ExtractIconCount(HINSTANCE, const char* file) { return detail::CountIcons(detail::Classify(file)); }

HICON ExtractIcon(HINSTANCE instance, const char* file, int index) {
    if (index == -1)
        return reinterpret_cast<HICON>(static_cast<std::intptr_t>(ExtractIconCount(instance, file)));
    if (index < 0) return nullptr;
    const detail::Source source = detail::Classify(file);
    HICON icon = detail::NewIcon(detail::ImagesOf(source, index));
    // The program's own icons are named by its resource table.
    const Resources* table = GetResources ? GetResources() : nullptr;
    if (icon && source.kind == detail::Kind::Own && table && index < static_cast<int>(table->icons.size()) &&
        table->icons[static_cast<std::size_t>(index)].name)
        icon->name = table->icons[static_cast<std::size_t>(index)].name;
    return icon;
}

HICON LoadIcon(HINSTANCE, ResourceId id) {
    // Shared icons live as long as the process.
    static auto& loaded = *new std::map<ResourceId, HICON>;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second;

    detail::InitBuiltInIconsOnce();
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
