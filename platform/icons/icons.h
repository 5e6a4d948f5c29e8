// Icon objects and the sources ExtractIcon reads them from.
#pragma once

#include <vector>

#include <QImage>

#include "platform/windef.h"

namespace platform {

// One image of an icon: the AND mask (1 = transparent or inverting) and the
// colour image that is XORed where the mask is 1 and shown where it is 0.
// Images with alpha keep it in `color` for smooth drawing on the screen; the
// mask is then alpha below half.
struct IconImage {
    QImage color;  // Format_ARGB32, w x h
    QImage mask;   // Format_Mono, w x h, bit 1 = transparent / inverting
};

// An icon at one or more sizes; drawn from its largest image so that HiDPI
// displays never see a 32-pixel image blown up.
struct IconObject {
    std::vector<IconImage> images;
    const IconImage* Largest() const;
};

// ExtractIcon(instance, file, -1) gives the number of icons the file holds;
// (instance, file, i) gives a new icon i, or none. Sources: .ico files;
// Windows PE and NE modules (.exe, .dll, .icl); PNG, XPM, SVG and BMP
// images; .desktop files (their Icon through the icon theme); executables the
// desktop knows; the program's own file (its built-in icons). Anything else,
// and every broken file, holds 0 icons.
HICON ExtractIcon(HINSTANCE instance, const char* file, int index);
// The program's own icon resource by number (1: the group icon), or stock
// IDI_APPLICATION.
HICON LoadIcon(HINSTANCE instance, ResourceId id);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
// Number of icon objects alive (tests check that nothing leaks).
int LiveIconCount();

// Builds an icon from one image with alpha (the mask is alpha below half).
HICON CreateIconFromImage(const QImage& image);

}  // namespace platform
