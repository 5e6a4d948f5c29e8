// DialogBox and its modal loop, the dialog class's window procedure with the
// default handling of DefDlgProc, dialog units and keyboard navigation.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWidget>

#include <unordered_map>

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/resources.h"
#include "platform/text/translate.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

using namespace dialog_detail;

struct DialogState {
    HWND hwnd;
    DLGPROC proc = nullptr;
    QFont font;
    int baseX = 1;  // dialog base units of the font, in pixels
    int baseY = 1;
    HWND lastFocus;  // the control that had the focus last
    bool ended = false;
    int result = 0;
};

std::unordered_map<WORD, DialogState*>& Dialogs() {
    static auto* dialogs = new std::unordered_map<WORD, DialogState*>;
    return *dialogs;
}

DialogState* FindDialog(HWND hwnd) {
    auto it = Dialogs().find(hwnd.value);
    return it == Dialogs().end() ? nullptr : it->second;
}

int MulDiv(int value, int numerator, int denominator) {
    long long p = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>((p >= 0 ? p + half : p - half) / denominator);
}

// The Windows 3.1 dialog faces stand for the desktop's own UI font, at the
// template's size; any other face is asked for by name.
QFont DialogFont(const DialogTemplate& t) {
    QFont font = QApplication::font();
    QString face = QString::fromUtf8(t.fontName ? t.fontName : "");
    if (!face.isEmpty() && face.compare("Helv", Qt::CaseInsensitive) != 0 &&
        face.compare("MS Sans Serif", Qt::CaseInsensitive) != 0 &&
        face.compare("System", Qt::CaseInsensitive) != 0)
        font.setFamily(face);
    font.setPointSizeF(t.pointSize > 0 ? t.pointSize : 8);
    return font;
}

void SetBaseUnits(DialogState& s) {
    QFontMetrics fm(s.font);
    int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    s.baseX = std::max(1, (width + 26) / 52);
    s.baseY = std::max(1, fm.height());
}

RECT MapRect(const DialogState& s, RECT r) {
    return RECT{MulDiv(r.left, s.baseX, 4), MulDiv(r.top, s.baseY, 8), MulDiv(r.right, s.baseX, 4),
                MulDiv(r.bottom, s.baseY, 8)};
}

// An icon control's text names its icon, and is never shown.
const char* ControlText(const DialogTemplate& t, const DialogItemTemplate& item) {
    const bool icon = std::string_view(item.className) == kStaticClass && (item.style & 0xF) == SS_ICON;
    return icon ? item.text : Translate(t.textContext, item.text);
}

bool TakesTabStop(HWND control) {
    QWidget* w = detail::WidgetOf(control);
    return w && !w->isHidden() && IsWindowEnabled(control) && (GetWindowLong(control, GWL_STYLE) & WS_TABSTOP);
}

HWND FirstTabStop(HWND dialog) {
    for (HWND c : GetChildWindows(dialog))
        if (TakesTabStop(c))
            return c;
    return HWND();
}

// The next (or previous) control with WS_TABSTOP after `from`, in template
// order, wrapping round.
HWND NextTabStop(HWND dialog, HWND from, bool forward) {
    std::vector<HWND> children = GetChildWindows(dialog);
    int n = static_cast<int>(children.size());
    if (n == 0)
        return HWND();
    int start = static_cast<int>(std::find(children.begin(), children.end(), from) - children.begin());
    if (start == n)
        start = forward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        int i = ((start + (forward ? step : -step)) % n + n) % n;
        if (TakesTabStop(children[i]))
            return children[i];
    }
    return HWND();
}

bool IsChildOf(HWND dialog, HWND hwnd) { return hwnd && GetParent(hwnd) == dialog && hwnd != dialog; }

void FocusControl(HWND control) {
    SetFocus(control);
    SelectAllText(control);
}

// Posts the command of a button as its click would.
void PressButton(HWND dialog, int id, HWND button) {
    if (button && !IsWindowEnabled(button))
        return;
    PostMessage(dialog, WM_COMMAND, static_cast<WORD>(id), MAKELONG(button.value, BN_CLICKED));
}

void PressDefault(HWND dialog) {
    HWND focus = GetFocus();
    if (IsChildOf(dialog, focus) && PushButtonKind(focus) >= 0) {
        PressButton(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    for (HWND c : GetChildWindows(dialog)) {
        if (PushButtonKind(c) == static_cast<int>(BS_DEFPUSHBUTTON)) {
            PressButton(dialog, GetDlgCtrlID(c), c);
            return;
        }
    }
    PressButton(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

// Escape and Close give IDCANCEL also when the dialog has no control 2: the
// dialog procedure decides what it means.
void PressCancel(HWND dialog) { PressButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL)); }

// F1 asks for the dialog's own help, the same as its Help button does.
void PressHelp(HWND dialog) {
    const Resources* resources = GetResources();
    const int id = resources ? resources->helpButtonId : 0;
    if (HWND button = id ? GetDlgItem(dialog, id) : HWND())
        PressButton(dialog, id, button);
}

LRESULT DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (auto* state = static_cast<DialogState*>(cs->lpCreateParams)) {
            state->hwnd = hwnd;
            Dialogs()[hwnd.value] = state;
        }
        return 0;
    }
    if (DialogState* s = FindDialog(hwnd); s && s->proc) {
        BOOL handled = s->proc(hwnd, msg, wParam, lParam);
        if (msg == WM_INITDIALOG || handled)
            return handled;
    }
    LRESULT r = DefDlgProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY)
        Dialogs().erase(hwnd.value);
    return r;
}

}  // namespace

namespace dialog_detail {

void RegisterDialogClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS wc;
    wc.lpfnWndProc = DialogWndProc;
    wc.hInstance = GetInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
    detail::MarkDialogClass(kDialogClass);
    RegisterButtonClass();
    RegisterEditClass();
    RegisterStaticClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
}

bool IsDialog(HWND hwnd) { return FindDialog(hwnd) != nullptr; }

void NoteControlFocus(HWND control) {
    if (DialogState* s = FindDialog(GetParent(control)))
        s->lastFocus = control;
}

bool HandleDialogKey(HWND dialog, HWND control, const QKeyEvent* key) {
    if (!FindDialog(dialog) || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (HWND next = NextTabStop(dialog, control, forward))
            FocusControl(next);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressDefault(dialog);
        return true;
    case Qt::Key_Escape:
        PressCancel(dialog);
        return true;
    case Qt::Key_F1:
        PressHelp(dialog);
        return true;
    default:
        return false;
    }
}

}  // namespace dialog_detail

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        PressCancel(dialog);
        return 0;
    case WM_KEYDOWN:
        // Keys reach the dialog itself only when none of its controls has the
        // focus; those in a control were taken before the control saw them.
        switch (wParam) {
        case VK_RETURN: PressDefault(dialog); return 0;
        case VK_ESCAPE: PressCancel(dialog); return 0;
        case VK_F1: PressHelp(dialog); return 0;
        case VK_TAB:
            if (HWND next = NextTabStop(dialog, GetFocus(), !(GetKeyState(VK_SHIFT) & 0x8000)))
                FocusControl(next);
            return 0;
        default: break;
        }
        break;
    case WM_ERASEBKGND: {
        // The desktop's window colour, which follows a dark theme.
        QWidget* widget = detail::ClientWidgetOf(dialog);
        if (!widget || !wParam)
            return 0;
        QColor c = widget->palette().color(QPalette::Window);
        HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue())));
        RECT rc;
        GetClientRect(dialog, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_SETFOCUS: {
        // A dialog that is given the focus passes it on to the control that
        // had it last, or to the first one.
        DialogState* s = FindDialog(dialog);
        HWND to = s && IsWindow(s->lastFocus) && IsWindowEnabled(s->lastFocus) ? s->lastFocus : FirstTabStop(dialog);
        if (to)
            FocusControl(to);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateId, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, ResourceId templateId, HWND owner, DLGPROC proc, LPARAM initParam) {
    RegisterDialogClasses();
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t || (owner && !IsWindow(owner)))
        return -1;
    DialogState state;
    state.proc = proc;
    state.font = DialogFont(*t);
    SetBaseUnits(state);

    // A dialog's position is relative to its owner's client area. Origin
    // and size are mapped each on its own (right and bottom hold the size).
    RECT place = MapRect(state, RECT{t->x, t->y, t->cx, t->cy});
    POINT origin{place.left, place.top};
    if (owner)
        ClientToScreen(owner, &origin);
    HWND dialog = CreateWindow(kDialogClass, Translate(t->textContext, t->caption), t->style & ~WS_VISIBLE, origin.x, origin.y, place.right,
                               place.bottom, owner, nullptr, instance, &state);
    if (!dialog)
        return -1;
    QWidget* widget = detail::WidgetOf(dialog);
    widget->setFont(state.font);
    // Focus frames show from the start: the dialog is worked by keys.
    widget->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFixedSize(place.right, place.bottom);
    // The window manager keeps the dialog above its owner and the owner's
    // input is blocked by Qt as well as by the layer.
    if (owner)
        widget->setWindowModality(Qt::WindowModal);

    HWND previous;
    bool pendingLabel = false;
    // Laid out from the right, a dialog mirrors its controls, as Windows
    // mirrors a dialog of a right-to-left language.
    DWORD layout = 0;
    const bool mirrored = GetProcessDefaultLayout(&layout) && (layout & LAYOUT_RTL);
    for (const DialogItemTemplate& item : t->items) {
        const short x = mirrored ? static_cast<short>(t->cx - item.x - item.cx) : item.x;
        RECT r = MapRect(state, RECT{x, item.y, x + item.cx, item.y + item.cy});
        HWND control = CreateWindow(item.className, ControlText(*t, item), (item.style | WS_CHILD | WS_VISIBLE), r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, dialog, ControlId(item.id), instance, nullptr);
        if (!control || !IsWindow(dialog)) {
            if (IsWindow(dialog))
                DestroyWindow(dialog);
            Dialogs().erase(dialog.value);
            return -1;
        }
        // A label's mnemonic moves to the next control that takes the focus,
        // as on Windows, and names it to a screen reader. A button has words
        // of its own: a text before it (the About box's banner) is no label
        // of it, nor is a text before a check box.
        bool isStatic = std::string_view(item.className) == kStaticClass;
        bool isLabel = isStatic && (item.style & 0xF) != SS_ICON;
        bool isButton = std::string_view(item.className) == kButtonClass;
        bool isGroup = isButton && (item.style & 0xF) == BS_GROUPBOX;
        if (pendingLabel && !isStatic && !isGroup) {
            SetLabelBuddy(previous, isButton ? HWND() : control);
            pendingLabel = false;
        }
        if (isLabel) {
            if (pendingLabel)
                SetLabelBuddy(previous, HWND());
            previous = control;
            pendingLabel = true;
        }
    }
    if (pendingLabel)
        SetLabelBuddy(previous, HWND());

    // The focus comes back where it was in the owner when the dialog ends.
    HWND focusBefore = GetFocus();
    HWND first = FirstTabStop(dialog);
    LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, first.value, initParam);
    if (setFocus && IsWindow(dialog) && (first = FirstTabStop(dialog)))
        FocusControl(first);

    bool disabledOwner = false;
    if (IsWindow(dialog) && !state.ended) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            disabledOwner = true;
        }
        ShowWindow(dialog, SW_SHOW);
        UpdateDefaultLook(dialog);
        if (QWidget* w = detail::WidgetOf(dialog)) {
            w->raise();
            w->activateWindow();
        }
        detail::RunModalLoop([&] { return state.ended || !IsWindow(dialog); });
    }
    int result = state.ended ? state.result : -1;
    if (disabledOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    Dialogs().erase(dialog.value);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    if (focusBefore && IsWindow(focusBefore))
        SetFocus(focusBefore);
    return result;
}

BOOL EndDialog(HWND dialog, int result) {
    DialogState* s = FindDialog(dialog);
    if (!s)
        return FALSE;
    s->ended = true;
    s->result = result;
    // Hidden at once, as on Windows; destroyed when its loop has returned.
    ShowWindow(dialog, SW_HIDE);
    // The loop may be waiting inside Qt when this comes from a Qt event.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogState* s = FindDialog(dialog);
    if (!s || !rect)
        return FALSE;
    *rect = MapRect(*s, *rect);
    return TRUE;
}

}  // namespace platform
