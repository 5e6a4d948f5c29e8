// The "Button" class: push buttons (the default one drawn as such), auto
// check boxes and group boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcutEvent>

#include "platform/dialog/controls.h"
#include "platform/text/display_text.h"
#include "platform/window/window_internal.h"

namespace platform::dialog_detail {

namespace {

DWORD Kind(DWORD style) { return style & 0xF; }

// A button's mnemonic presses it the moment it is typed. Qt shows the press
// for a tenth of a second first, so a key typed right after the mnemonic
// (Enter, most often) reached the dialog before the button did. The button
// takes the focus first, as Tab and Space would give it: a dialog that the
// press opens gives the focus back to the button, and the next key is not
// typed into the field that had it before.
template <class Button>
class MnemonicButton : public Button {
public:
    using Button::Button;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous() &&
            this->isEnabled()) {
            if (this->focusPolicy() != Qt::NoFocus)
                this->setFocus(Qt::ShortcutFocusReason);
            this->click();
            return true;
        }
        return Button::event(e);
    }
};

QWidget* CreateButton(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    QString text = platform::text::DisplayText(cs.lpszName ? cs.lpszName : "");
    QWidget* widget = nullptr;
    switch (Kind(cs.style)) {
    case BS_GROUPBOX: {
        // Created before the controls the template puts inside it, so it
        // stays behind them and they take the clicks.
        auto* box = new QGroupBox(text, parent);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    case BS_AUTOCHECKBOX: {
        auto* box = new MnemonicButton<QCheckBox>(text, parent);
        QObject::connect(box, &QCheckBox::clicked, box, [hwnd] { NotifyParent(hwnd, BN_CLICKED); });
        widget = box;
        break;
    }
    default: {
        auto* button = new MnemonicButton<QPushButton>(text, parent);
        // Enter is the dialog manager's: Qt's own default-button handling
        // would press a second button.
        button->setAutoDefault(false);
        button->setDefault(Kind(cs.style) == BS_DEFPUSHBUTTON);
        QObject::connect(button, &QPushButton::clicked, button, [hwnd] { NotifyParent(hwnd, BN_CLICKED); });
        widget = button;
        break;
    }
    }
    widget->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    WatchControl(widget);
    return widget;
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS)
        NoteControlFocus(hwnd);
    QWidget* widget = detail::WidgetOf(hwnd);
    auto* check = qobject_cast<QCheckBox*>(widget);
    switch (msg) {
    case WM_SETTEXT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(TextArg(lParam));
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(TextArg(lParam));
        return TRUE;
    case BM_GETCHECK:
        return check && check->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (check)
            check->setChecked(wParam != BST_UNCHECKED);
        return 0;
    case BM_SETSTYLE: {
        if (!qobject_cast<QPushButton*>(widget))
            return 0;
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~DWORD{0xF}) | (static_cast<DWORD>(wParam) & 0xF)));
        if (HWND dialog = GetParent(hwnd); IsDialog(dialog))
            UpdateDefaultLook(dialog);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setDefault(Kind(static_cast<DWORD>(wParam)) == BS_DEFPUSHBUTTON);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

int PushButtonKind(HWND hwnd) {
    if (!qobject_cast<QPushButton*>(detail::WidgetOf(hwnd)))
        return -1;
    return static_cast<int>(Kind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))));
}

void UpdateDefaultLook(HWND dialog) {
    HWND focus = GetFocus();
    bool onButton = focus && GetParent(focus) == dialog && PushButtonKind(focus) >= 0;
    for (HWND c : GetChildWindows(dialog)) {
        int kind = PushButtonKind(c);
        if (kind < 0)
            continue;
        bool look = onButton ? c == focus : kind == static_cast<int>(BS_DEFPUSHBUTTON);
        static_cast<QPushButton*>(detail::WidgetOf(c))->setDefault(look);
    }
}

void RegisterButtonClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = ButtonProc;
    wc.hInstance = GetInstance();
    wc.lpszClassName = kButtonClass;
    detail::RegisterControlClass(wc, CreateButton);
}

}  // namespace platform::dialog_detail
