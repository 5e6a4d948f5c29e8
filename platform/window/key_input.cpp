// The keyboard: Qt's key events become WM_KEYDOWN and WM_KEYUP (WM_SYS...
// with Alt or F10), with the text that TranslateMessage makes WM_CHAR of;
// and the state of the keys and buttons now.
#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/text/compare.h"
#include "platform/window/core_state.h"
#include "platform/window/input_translation.h"

namespace platform {

using namespace detail;

namespace {

// Several Qt keys can share one code: Key_Backtab, which Qt sends for Shift+Tab, becomes VK_TAB,
// so Shift has to be read from the modifiers.
UINT VirtualKeyOf(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Menu: return VK_APPS;
    default: break;
    }
    // Relies on both sets numbering F1 to F24 in a row: Key_F5 is Key_F1 + 4 and so becomes VK_F1
    // + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    // Punctuation and other keys end here; PostKeyMessage still posts their press if it has text,
    // with wParam 0.
    return 0;
}

QString ControlText(UINT vk, const QString& text, Qt::KeyboardModifiers mods) {
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    switch (vk) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    case VK_BACK: return QStringLiteral("\b");
    case VK_TAB: return QStringLiteral("\t");
    default: break;
    }
    // With Alt held X11 gives no text; the system character is the plain key.
    if ((mods & Qt::AltModifier) && vk >= 'A' && vk <= 'Z')
        return QString(QChar::fromLatin1(text::ToLowerAscii(static_cast<char>(vk))));
    if ((mods & Qt::AltModifier) && vk >= '0' && vk <= '9')
        return QString(QChar(static_cast<char16_t>(vk)));
    return text;
}

}  // namespace

namespace detail {

// A key without a virtual key goes by its text alone. Releases carry no text, so such a key posts
// its press but not its release.
void PostKeyMessage(HWND hwnd, QKeyEvent* event, bool down) {
    LayerState& s = State();
    UINT vk = VirtualKeyOf(event->key());
    Qt::KeyboardModifiers mods = event->modifiers();
    QString text = down ? ControlText(vk, event->text(), mods) : QString();
    if (vk == 0 && text.isEmpty())
        return;
    // Alt does not count as held for its own press: Alt alone is a WM_KEYDOWN, Alt+X a
    // WM_SYSKEYDOWN.
    bool alt = (mods & Qt::AltModifier) && vk != VK_MENU;
    UINT msg = down ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN)
                    : (alt || vk == VK_F10 ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM l = 1;
    if (alt)
        l |= KF_ALTDOWN_LPARAM;
    // Bit 30 says the key was down before, bit 31 that it is going up: a release sets both, an
    // auto-repeat only bit 30, a first press neither.
    if (!down)
        l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    else if (event->isAutoRepeat())
        l |= LPARAM{1} << 30;
    HWND target = s.focus && IsWindow(s.focus) ? s.focus : hwnd;
    const std::uint64_t serial = NextSerial();
    // The MSG built below carries neither text nor modifiers, so they wait here under its serial,
    // where TranslateMessage finds the text.
    s.keyInfo[serial] = KeyInfo{mods, text};
    // DispatchMessage drops the entries of key-down messages only; without this limit those of the
    // releases would pile up.
    if (s.keyInfo.size() > 256)
        s.keyInfo.erase(s.keyInfo.begin());
    MSG m;
    m.hwnd = target;
    m.message = msg;
    m.wParam = vk;
    m.lParam = l;
    m.time = MessageTime();
    m.serial = serial;
    m.pt = {s.lastCursor.x(), s.lastCursor.y()};
    if (s.recording)
        Record(target, msg, vk, l, kPosted);
    s.queue.push_back(m);
}

}  // namespace detail

// Reads the state as it is now, not as it was when the message being handled was posted. Keys
// outside the switch count as up.
short GetKeyState(int vk) {
    Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (vk) {
    case VK_SHIFT: down = mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = mods & Qt::ControlModifier; break;
    case VK_MENU: down = mods & Qt::AltModifier; break;
    case 0x01: down = buttons & Qt::LeftButton; break;
    case 0x02: down = buttons & Qt::RightButton; break;
    default: break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

}  // namespace platform
