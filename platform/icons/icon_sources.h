// Inside the icon layer: how files become icon images, and the limits on
// what is read from outside.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/icons/icons.h"

class QIcon;

namespace platform::detail {

// No icon image is wider or higher than this; larger images are refused
// (icon formats) or scaled down (pictures).
inline constexpr int kMaxIconSide = 1024;
inline constexpr int kMaxPictureSide = 256;
// Files larger than this are not read at all.
inline constexpr std::int64_t kMaxIconFileBytes = 256 * 1024 * 1024;

HICON NewIcon(std::vector<IconImage> images, bool shared = false);

// An image whose mask is its alpha below half.
IconImage ImageWithAlpha(const QImage& image);

// One image of an .ico file or an RT_ICON resource: a PNG, or a DIB of
// doubled height holding the colour rows and then the AND mask.
std::optional<IconImage> DecodeIconResource(std::span<const std::uint8_t> data);
// All images of an .ico file; empty when it is broken.
std::vector<IconImage> ReadIcoFile(std::span<const std::uint8_t> file);

// The group icons of a Windows PE or NE module, in resource-directory order.
struct ModuleIcons {
    // Each group lists the RT_ICON resources of its images.
    std::vector<std::vector<std::span<const std::uint8_t>>> groups;
};
std::optional<ModuleIcons> ReadModuleIcons(std::span<const std::uint8_t> file);
std::vector<IconImage> DecodeModuleGroup(const ModuleIcons& icons, int index);

// The side in pixels of the icons the grid draws: 32, or 64 at a scale of 2.
int DrawnIconSide();
// A picture file (PNG, XPM, BMP, SVG) as icon images: SVGs rendered at the
// drawn side, large pictures scaled down.
std::vector<IconImage> LoadPictureIcon(const QString& path);
// The same picture no larger than the drawn side, decoded at that side: a
// theme's icon drawn in the grid, which nothing asks for larger.
std::vector<IconImage> LoadPictureIconFitted(const QString& path);
// Starts decoding the pictures in threads of their own, in the order given;
// LoadPictureIcon and LoadPictureIconFitted then wait for a picture's result
// instead of decoding it.
struct PictureAhead {
    QString path;
    int maxSide = 0;  // kMaxPictureSide, or the drawn side for a fitted one
};
void DecodePicturesAhead(const std::vector<PictureAhead>& pictures);
// Waits for the decoding threads and forgets what no one asked for.
void EndDecodingAhead();
// One of the program's own SVG drawings (a Qt resource path) at several
// sizes for the grid and for window icons, as rendered when the program
// was built.
std::vector<IconImage> LoadBuiltInIcon(const QString& path);
// The same drawing rendered now, as the build renders it.
std::vector<IconImage> RenderBuiltInIcon(const QString& path);
// The images of icon 0 of an icon file or picture given by its path
// (what an absolute Icon key of a desktop entry names).
std::vector<IconImage> LoadIconFileImages(const QString& path);
// A picture file read whatever its first bytes say, remembered while the
// file stays the same.
std::vector<IconImage> LoadPictureFile(const QString& path);
// The file of a theme icon at the drawn side, found by the freedesktop
// rules in the current theme, the themes it inherits and hicolor; empty
// when none holds it.
QString ThemeIconFile(const QString& name);
// The theme GTK programs use when the desktop names none. A bare window
// manager leaves Qt with hicolor, which holds applications' icons but none
// for file types; documents look here once the theme has failed them.
inline const QString kLastResortTheme = QStringLiteral("Adwaita");
// The file of an icon in that theme alone; empty when it has none.
QString LastResortIconFile(const QString& name);
// That file's images, at most the drawn side.
std::vector<IconImage> LoadThemeIcon(const QString& name);
// An icon name or absolute path, as a desktop entry's Icon key gives it.
std::vector<IconImage> LoadNamedIcon(const QString& nameOrPath);

// Where the desktop's entries lie: $XDG_DATA_HOME/applications and the
// applications folder of each of $XDG_DATA_DIRS.
QStringList ApplicationDirs();
// The pixmaps folder of each of $XDG_DATA_DIRS, where icons outside any
// theme lie.
QStringList PixmapDirs();

// The Icon value of a desktop entry file, or empty.
QString DesktopEntryIcon(const QString& path);
// The Icon value of the desktop entry whose TryExec or Exec names the
// executable (given by its canonical path), or the theme icon named after
// it, or empty.
QString IconOfKnownExecutable(const QString& canonical);

// The content type of a file from its name and first bytes; empty when
// neither tells one.
QString DocumentContentType(const QString& path, const QByteArray& head);
// The first of the type's icon names that the theme holds, or empty.
QString DocumentTypeIconName(const QString& contentType);

}  // namespace platform::detail
