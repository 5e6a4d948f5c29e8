// The objects behind the GDI handles, shared by the files of the GDI layer.
#pragma once

#include <unordered_set>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/gdi/gdi.h"

class QPainter;

namespace platform {

struct GdiObject {
    enum class Kind { Bitmap, Brush, Font };
    Kind kind = Kind::Brush;
    bool stock = false;

    // Bitmaps: device format is Format_RGB32, monochrome is Format_Mono with
    // index 0 black and index 1 white, as a monochrome DIB's colour table.
    QImage pixels;
    bool mono = false;
    DCObject* selectedInto = nullptr;

    // Brushes: a colour, a system colour (looked up at each use, so a theme
    // change is followed) or nothing at all (NULL_BRUSH).
    COLORREF color = 0;
    int sysColor = -1;
    bool hollow = false;

    // Fonts: a fixed font, or the desktop's UI font as it is at each use.
    QFont font;
    bool uiFont = false;
};

struct DCObject {
    enum class Kind { Memory, Painter, Window };
    Kind kind = Kind::Memory;
    GdiObject* bitmap = nullptr;  // memory DCs
    GdiObject* brush = nullptr;
    GdiObject* font = nullptr;
    COLORREF bkColor = 0;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    QPainter* painter = nullptr;  // painter DCs
    QPointer<QWidget> widget;
};

namespace detail {

// Every handle given out and not yet deleted, so that a stale or foreign
// handle is refused instead of followed.
struct GdiRegistry {
    std::unordered_set<const void*> objects;  // not stock ones
    std::unordered_set<const void*> stock;
    std::unordered_set<const DCObject*> dcs;
    std::unordered_set<const void*> cursors;
    std::unordered_set<const void*> blocks;
    int failAfter = 0;
};
GdiRegistry& Registry();

bool IsDC(HDC dc);
bool IsGdiObject(HGDIOBJ object);
// Counts a creation for the failure injection; false when this one must fail.
bool AllowCreation();
GdiObject* NewBitmapObject(int width, int height, bool mono);

inline QRgb ToRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromRgb(QRgb c) {
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
}
// Colour to monochrome by brightness: at half intensity and above, white.
inline bool IsLight(QRgb c) { return qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114 >= 128 * 1000; }

// A brush's colour now; false for a hollow or unknown brush. Small numbers
// stand for system colours + 1, as window classes give their background.
bool BrushColor(HBRUSH brush, QRgb* color);
// The font a DC draws with now.
QFont FontOf(const DCObject* dc);

// Monochrome bitmaps and icon masks are Format_Mono: rows of bits, the
// leftmost pixel in the high bit. The layer reads and writes them a row at a
// time.
inline bool MonoBit(const uchar* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }
inline void SetMonoBit(uchar* row, int x, bool on) {
    const auto bit = static_cast<uchar>(0x80u >> (x & 7));
    row[x >> 3] = on ? static_cast<uchar>(row[x >> 3] | bit) : static_cast<uchar>(row[x >> 3] & ~bit);
}

}  // namespace detail
}  // namespace platform
