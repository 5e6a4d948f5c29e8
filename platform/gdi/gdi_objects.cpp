// Device contexts, stock objects, brushes, fonts and what a DC has selected.
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_test_hooks.h"

namespace platform {
namespace detail {
namespace {

// Stock objects go into the registry's stock set, not its objects set, so DeleteObject answers
// TRUE for them without freeing anything. They skip AllowCreation, so they neither use up an
// injected failure nor can be refused.
GdiObject* MakeStock(GdiObject::Kind kind) {
    auto* o = new GdiObject;
    o->kind = kind;
    o->stock = true;
    Registry().stock.insert(o);
    return o;
}

GdiObject* StockBrush(COLORREF color, bool hollow = false) {
    GdiObject* o = MakeStock(GdiObject::Kind::Brush);
    o->color = color;
    o->hollow = hollow;
    return o;
}

// The font member stays at its default here; the uiFont flag makes FontOf ask for the current
// application font at each use.
GdiObject* UiFont() {
    static GdiObject* font = [] {
        GdiObject* o = MakeStock(GdiObject::Kind::Font);
        o->uiFont = true;
        return o;
    }();
    return font;
}

// A memory DC starts with a 1x1 monochrome bitmap, as on Windows, so that a
// DC compatible with it makes monochrome bitmaps until another is selected.
GdiObject* DefaultBitmap() {
    // One bitmap serves every new memory DC at the same time. That works because SelectObject
    // never sets selectedInto on a stock bitmap.
    static GdiObject* bitmap = [] {
        GdiObject* o = MakeStock(GdiObject::Kind::Bitmap);
        o->mono = true;
        o->pixels = QImage(1, 1, QImage::Format_Mono);
        o->pixels.setColor(0, qRgb(0, 0, 0));
        o->pixels.setColor(1, qRgb(255, 255, 255));
        o->pixels.fill(0);
        return o;
    }();
    return bitmap;
}

// Only memory DCs get a bitmap; for painter and window DCs it stays null. The colours of those two
// kinds are read once, here, so a DC that outlives a palette change keeps the old ones until
// SetBkColor or SetTextColor is called.
DCObject* NewDC(DCObject::Kind kind, QWidget* widget) {
    auto* dc = new DCObject;
    dc->kind = kind;
    dc->widget = widget;
    dc->brush = static_cast<GdiObject*>(GetStockObject(WHITE_BRUSH));
    dc->font = UiFont();
    if (kind == DCObject::Kind::Memory) {
        dc->bitmap = DefaultBitmap();
        dc->bkColor = RGB(255, 255, 255);
        dc->textColor = RGB(0, 0, 0);
    } else {
        // What a window shows follows the palette, so dark themes work.
        dc->bkColor = GetSysColor(COLOR_WINDOW);
        dc->textColor = GetSysColor(COLOR_WINDOWTEXT);
    }
    Registry().dcs.insert(dc);
    return dc;
}

// Brushes and fonts may be selected into several DCs at once and hold no link back, so the live
// DCs have to be searched.
bool SelectedAnywhere(const GdiObject* o) {
    for (const DCObject* dc : Registry().dcs)
        if (dc->bitmap == o || dc->brush == o || dc->font == o) return true;
    return false;
}

}  // namespace

// Never destroyed: DCs and objects may still be released while the process
// ends.
GdiRegistry& Registry() {
    static auto& registry = *new GdiRegistry;
    return registry;
}

// Only the pointer's value is looked up and nothing is read through it, so a handle that was
// already deleted can be tested. Callers must do this before they touch a member.
bool IsDC(HDC dc) { return dc && Registry().dcs.count(dc) != 0; }

bool IsGdiObject(HGDIOBJ object) {
    return object && (Registry().objects.count(object) != 0 || Registry().stock.count(object) != 0);
}

// With failAfter at 3, two calls return true as it falls to 2 and 1, and the third reaches 0 and
// returns false. Zero also means off, so just one creation fails and later ones succeed again.
bool AllowCreation() {
    int& n = Registry().failAfter;
    if (n <= 0) return true;
    return --n != 0;
}

// The pixels start black in both formats. A QImage is null when the size is not positive or the
// memory cannot be had; the object is then deleted before it was registered, and the caller gets
// null. This function does not call AllowCreation itself.
GdiObject* NewBitmapObject(int width, int height, bool mono) {
    auto* o = new GdiObject;
    o->kind = GdiObject::Kind::Bitmap;
    o->mono = mono;
    if (mono) {
        o->pixels = QImage(width, height, QImage::Format_Mono);
        o->pixels.setColor(0, qRgb(0, 0, 0));
        o->pixels.setColor(1, qRgb(255, 255, 255));
        o->pixels.fill(0);
    } else {
        o->pixels = QImage(width, height, QImage::Format_RGB32);
        o->pixels.fill(0xFF000000u);
    }
    if (o->pixels.isNull()) {
        delete o;
        return nullptr;
    }
    Registry().objects.insert(o);
    return o;
}

bool BrushColor(HBRUSH brush, QRgb* color) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 to 32 are numbers, not pointers, and must be handled before anything follows the
    // handle: 6, for example, gives GetSysColor(5). An index that GetSysColor does not know comes
    // out black.
    if (value >= 1 && value <= 32) {
        *color = ToRgb(GetSysColor(static_cast<int>(value) - 1));
        return true;
    }
    // On false the caller's colour is left as it was, so it must not be used without checking the
    // result.
    if (!IsGdiObject(brush) || brush->kind != GdiObject::Kind::Brush || brush->hollow) return false;
    *color = ToRgb(brush->sysColor >= 0 ? GetSysColor(brush->sysColor) : brush->color);
    return true;
}

QFont FontOf(const DCObject* dc) {
    if (dc->font && !dc->font->uiFont) return dc->font->font;
    // QApplication::font() belongs to the widgets application; under a plain QGuiApplication the
    // general system font is used instead.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return QApplication::font();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

// The DC borrows the painter: DeleteDC frees the DC alone, so the painter must stay alive for as
// long as the DC draws. This creation does not count for the failure injection, unlike
// CreateWindowDC.
HDC CreatePainterDC(QPainter* painter, QWidget* widget) {
    if (!painter) return nullptr;
    DCObject* dc = NewDC(DCObject::Kind::Painter, widget);
    dc->painter = painter;
    return dc;
}

void DeletePainterDC(HDC dc) { DeleteDC(dc); }

HDC CreateWindowDC(QWidget* widget) {
    if (!AllowCreation()) return nullptr;
    return NewDC(DCObject::Kind::Window, widget);
}

}  // namespace detail

COLORREF GetSysColor(int index) {
    // The palette is fetched anew on each call, which is what lets system colour brushes follow a
    // theme change.
    const QPalette palette = QGuiApplication::palette();
    auto c = [&](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return detail::FromRgb(palette.color(group, role).rgb());
    };
    switch (index) {
    case COLOR_SCROLLBAR: return c(QPalette::Button);
    // The desktop behind the windows: the window colour, darker.
    case COLOR_BACKGROUND: return detail::FromRgb(palette.color(QPalette::Window).darker(160).rgb());
    case COLOR_ACTIVECAPTION: return c(QPalette::Highlight);
    case COLOR_INACTIVECAPTION: return c(QPalette::Highlight, QPalette::Inactive);
    case COLOR_MENU: return c(QPalette::Window);
    case COLOR_WINDOW: return c(QPalette::Base);
    case COLOR_WINDOWFRAME: return c(QPalette::WindowText);
    case COLOR_MENUTEXT: return c(QPalette::WindowText);
    case COLOR_WINDOWTEXT: return c(QPalette::Text);
    case COLOR_CAPTIONTEXT: return c(QPalette::HighlightedText);
    case COLOR_HIGHLIGHT: return c(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return c(QPalette::HighlightedText);
    case COLOR_BTNFACE: return c(QPalette::Button);
    case COLOR_GRAYTEXT: return c(QPalette::Text, QPalette::Disabled);
    case COLOR_BTNTEXT: return c(QPalette::ButtonText);
    default: return 0;
    }
}

// Each brush is made on first request and then kept, so an index always gives the same handle. It
// stores the index and not a colour; BrushColor resolves it at the time of painting.
HBRUSH GetSysColorBrush(int index) {
    static std::vector<GdiObject*> brushes(COLOR_BTNTEXT + 1, nullptr);
    if (index < 0 || index > COLOR_BTNTEXT) return nullptr;
    if (!brushes[static_cast<std::size_t>(index)]) {
        GdiObject* o = detail::MakeStock(GdiObject::Kind::Brush);
        o->sysColor = index;
        brushes[static_cast<std::size_t>(index)] = o;
    }
    return brushes[static_cast<std::size_t>(index)];
}

// The first call builds all six brushes, and later calls return the same handles. Both font
// indexes share the one UI font object.
HGDIOBJ GetStockObject(int index) {
    static GdiObject* white = detail::StockBrush(RGB(255, 255, 255));
    static GdiObject* ltgray = detail::StockBrush(RGB(192, 192, 192));
    static GdiObject* gray = detail::StockBrush(RGB(128, 128, 128));
    static GdiObject* dkgray = detail::StockBrush(RGB(64, 64, 64));
    static GdiObject* black = detail::StockBrush(RGB(0, 0, 0));
    static GdiObject* hollow = detail::StockBrush(0, true);
    switch (index) {
    case WHITE_BRUSH: return white;
    case LTGRAY_BRUSH: return ltgray;
    case GRAY_BRUSH: return gray;
    case DKGRAY_BRUSH: return dkgray;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return hollow;
    case ANSI_VAR_FONT:
    case SYSTEM_FONT: return detail::UiFont();
    default: return nullptr;
    }
}

HBRUSH CreateSolidBrush(COLORREF color) {
    if (!detail::AllowCreation()) return nullptr;
    auto* o = new GdiObject;
    o->kind = GdiObject::Kind::Brush;
    // The high byte is cleared so that only the three colour bytes are stored.
    o->color = color & 0x00FFFFFFu;
    detail::Registry().objects.insert(o);
    return o;
}

// The registry is asked before the object is read, so a second delete of the same handle returns
// FALSE as long as its address has not been reused.
BOOL DeleteObject(HGDIOBJ object) {
    if (!detail::IsGdiObject(object)) return FALSE;
    if (object->stock) return TRUE;
    // Deleting what a DC still draws with would leave the DC pointing at
    // nothing; Windows refuses it too.
    if (object->selectedInto || detail::SelectedAnywhere(object)) return FALSE;
    detail::Registry().objects.erase(object);
    delete object;
    return TRUE;
}

// The given DC is only checked; the new one copies nothing from it and starts with the 1x1
// monochrome bitmap. Null is accepted as well.
HDC CreateCompatibleDC(HDC dc) {
    if (dc && !detail::IsDC(dc)) return nullptr;
    if (!detail::AllowCreation()) return nullptr;
    return detail::NewDC(DCObject::Kind::Memory, nullptr);
}

BOOL DeleteDC(HDC dc) {
    if (!detail::IsDC(dc)) return FALSE;
    // The bitmap outlives the DC, so its mark must be cleared here; otherwise it could never be
    // deleted or selected again. Brushes and fonts need no such step, since SelectedAnywhere looks
    // only at registered DCs.
    if (dc->bitmap && !dc->bitmap->stock) dc->bitmap->selectedInto = nullptr;
    detail::Registry().dcs.erase(dc);
    delete dc;
    return TRUE;
}

// Returns what was selected before, so that the caller can put it back, or null when the selection
// is refused and the DC is unchanged. The DC does not take ownership of the object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!detail::IsDC(dc) || !detail::IsGdiObject(object)) return nullptr;
    GdiObject* previous = nullptr;
    switch (object->kind) {
    case GdiObject::Kind::Bitmap:
        if (dc->kind != DCObject::Kind::Memory) return nullptr;
        // This must come before the test of selectedInto, which would refuse a bitmap already
        // selected into this same DC.
        if (dc->bitmap == object) return object;
        // A bitmap is drawn on through one DC at a time.
        if (!object->stock && object->selectedInto) return nullptr;
        previous = dc->bitmap;
        // The old bitmap becomes free for other DCs. If A is selected here and the default bitmap
        // is then put back, A's selectedInto is null and A can be selected elsewhere or deleted.
        if (previous && !previous->stock) previous->selectedInto = nullptr;
        dc->bitmap = object;
        if (!object->stock) object->selectedInto = dc;
        return previous;
    case GdiObject::Kind::Brush:
        previous = dc->brush;
        dc->brush = object;
        return previous;
    case GdiObject::Kind::Font:
        previous = dc->font;
        dc->font = object;
        return previous;
    }
    return nullptr;
}

int GetDeviceCaps(HDC dc, int index) {
    // A null DC is allowed and gets the same answers; a handle that is not a live DC gives 0.
    if (dc && !detail::IsDC(dc)) return 0;
    // Every DC reports the display's capabilities, memory DCs included, as
    // on Windows: one plane of 32 bits at 96 pixels per logical inch (Qt
    // scales for HiDPI above that).
    switch (index) {
    case PLANES: return 1;
    case BITSPIXEL: return 32;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

// The error value has its high byte set, while stored colours have it cleared, so a failure cannot
// be mistaken for a previous colour.
COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!detail::IsDC(dc)) return 0xFFFFFFFFu;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!detail::IsDC(dc)) return 0xFFFFFFFFu;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & 0x00FFFFFFu;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    // An unknown mode is refused and leaves the DC as it was; 0 is neither of the two modes, so it
    // can report the failure.
    if (!detail::IsDC(dc) || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

// A new call replaces the countdown that is running, and zero or a negative number switches it
// off.
void FailGdiCreationAfter(int n) { detail::Registry().failAfter = n > 0 ? n : 0; }

// Painter DCs are in the dcs set and so are counted here until they are deleted, although their
// creation never passes AllowCreation.
int LiveGdiObjectCount() {
    const detail::GdiRegistry& r = detail::Registry();
    return static_cast<int>(r.objects.size() + r.dcs.size() + r.cursors.size());
}

int LiveGlobalBlockCount() { return static_cast<int>(detail::Registry().blocks.size()); }

}  // namespace platform
