// Window text and class names: what the default procedure keeps for
// WM_SETTEXT and WM_GETTEXT, the title it shows, and the text of other
// instances' windows.
#include <QWidget>

#include <algorithm>

#include "platform/text/display_text.h"
#include "platform/text/utf8.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

namespace detail {

LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    // A null lParam clears the text. A framed window shows the new text as its title; one without
    // a frame is repainted instead, unless its class has a factory.
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (w->frame)
            w->frame->setWindowTitle(platform::text::DisplayText(w->text));
        else if (w->client && !w->cls->factory)
            w->client->update();
        return TRUE;
    case WM_GETTEXT:
        return platform::text::CopyCut(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    default:
        return 0;
    }
}

}  // namespace detail

// The text goes through WM_SETTEXT and not straight into the record, so the window's procedure can
// handle it. Null is sent as an empty text.
BOOL SetWindowText(HWND hwnd, const char* text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    // A foreign window has no record to send a message to, so its stored title answers.
    if (const ForeignWindow* foreign = FindForeign(hwnd))
        return platform::text::CopyCut(foreign->title, buffer, size);
    if (!Find(hwnd)) {
        // The buffer is terminated even for an unknown handle, so a caller that ignores the result
        // reads an empty text.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (const ForeignWindow* foreign = FindForeign(hwnd))
        return static_cast<int>(foreign->title.size());
    return Find(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// Asks for the length first, then reads into a string with one more place for the NUL. For "Main"
// that is 4, a buffer of 5, and a final size of 4. The second call's count decides the size, and a
// negative one is taken as 0 before the cast to an unsigned type.
std::string GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(std::max(0, got)));
    return text;
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    if (const ForeignWindow* foreign = FindForeign(hwnd))
        return platform::text::CopyCut(foreign->className, buffer, size);
    // An unknown handle is treated as having an empty class name.
    WindowObject* w = Find(hwnd);
    return platform::text::CopyCut(w ? w->cls->name : std::string(), buffer, size);
}

}  // namespace platform
