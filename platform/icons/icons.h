// Icon objects and the sources ExtractIcon reads them from.
#pragma once

#include <string>
#include <string>
#include <vector>

#include <QImage>

#include "platform/windef.h"

namespace platform {

// One image of an icon: the AND mask (1 = transparent or inverting) and the
// colour image that is XORed where the mask is 1 and shown where it is 0.
// Images with alpha keep it in `color` for smooth drawing on the screen; the
// mask is then alpha below half. A pixel whose mask is 1 inverts the screen
// when its colour is opaque (alpha at least half) and not black; with alpha
// below half it is transparent.
struct IconImage {
    QImage color;  // Format_ARGB32, w x h
    QImage mask;   // Format_Mono, w x h, bit 1 = transparent / inverting
};

// An icon at one or more sizes; drawn from its largest image so that HiDPI
// displays never see a 32-pixel image blown up.
struct IconObject {
    std::vector<IconImage> images;
    // What a screen reader calls the icon, in English: the name the
    // program's resource table gives a built-in icon; empty for others.
    std::string name;
    // Shared icons (LoadIcon's) live as long as the process; DestroyIcon
    // leaves them alone, as Windows does with icons loaded from resources.
    bool shared = false;
    const IconImage* Largest() const;
    // The image of exactly w x h, or none.
    const IconImage* ImageOfSize(int w, int h) const;

    // What the screen shows, made once from the largest image: the pixels
    // drawn with alpha, and the inverting pixels XORed on top.
    mutable QImage screenColor;
    mutable QImage screenInvert;  // null when the icon has no inverting pixel
    mutable bool screenReady = false;
};

// ExtractIcon(instance, file, -1) gives the number of icons the file holds,
// cast to the handle type as Windows does; (instance, file, i) gives a new
// icon i, or none. Sources: .ico files; Windows PE and NE modules (.exe,
// .dll, .icl); PNG, XPM, SVG and BMP images; .desktop files (their Icon
// through the icon theme); executables the desktop knows; the program's own
// file (its built-in icons). Anything else, and every broken file, holds 0
// icons.
HICON ExtractIcon(HINSTANCE instance, const char* file, int index);
// The same count as ExtractIcon(instance, file, -1), as a number.
int ExtractIconCount(HINSTANCE instance, const char* file);
// Writes what the icon layer keeps for the next start; it also does so on
// its own a few seconds after it learnt something new.
void SaveIconCache();
// While one lives, the icons ExtractIcon will be asked for the files (an
// item's icon file and program, in the order the window shows them) are
// decoded ahead in threads of their own, and each file is looked at once.
class IconPreparation {
public:
    explicit IconPreparation(const std::vector<std::string>& files);
    ~IconPreparation();
    IconPreparation(const IconPreparation&) = delete;
    IconPreparation& operator=(const IconPreparation&) = delete;
};
// The program's own icon resource by number (1: the group icon), or stock
// IDI_APPLICATION. The icon is shared: DestroyIcon does not free it.
HICON LoadIcon(HINSTANCE instance, ResourceId id);
// A new icon with the same images (also of a shared icon).
HICON CopyIcon(HICON icon);
// FALSE for a handle these calls did not make or that is already destroyed.
BOOL DestroyIcon(HICON icon);
// Number of icon objects alive, shared ones not counted (tests check that
// nothing leaks).
int LiveIconCount();
// Whether the handle is an icon alive now.
bool IsIcon(HICON icon);

// Builds an icon from one image with alpha (the mask is alpha below half).
HICON CreateIconFromImage(const QImage& image);
// Builds an icon from explicit images (each colour and mask of one size);
// none when an image is empty or its mask does not match.
HICON CreateIconFromImages(std::vector<IconImage> images);

}  // namespace platform
