// Message boxes: a QMessageBox run by the program's own queue.
#include <QMessageBox>
#include <QPushButton>

#include "platform/text/display_text.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

// Answers a message box call either through an installed hook or with a QMessageBox on the owner's
// top-level window. The box is opened without blocking, and RunModalLoop then delivers the
// program's messages until the box reports a button. The hook lives in the shared LayerState, and
// while it is set no widget is made.
void SetMessageBoxHook(MessageBoxHook hook) { State().messageBoxHook = hook; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    LayerState& s = State();
    if (s.messageBoxHook)
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    SetProgramIconOnce();
    QWidget* parent = nullptr;
    if (WindowObject* w = Find(owner)) {
        // A child owner is climbed to its top-level window; if the chain breaks, the box gets no
        // parent and blocks the whole application instead.
        while (w && w->IsChild())
            w = Find(w->parent);
        if (w)
            parent = w->widget;
    }
    QMessageBox box(parent);
    box.setWindowTitle(platform::text::DisplayText(caption ? caption : ""));
    box.setText(platform::text::DisplayText(text ? text : ""));
    switch (type & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The box runs the program's own queue, so posted messages keep their
    // order; its owner takes no input meanwhile.
    bool done = false;
    // Stays the answer when WM_QUIT ends the loop before a button was pressed.
    int result = IDCANCEL;
    QObject::connect(&box, &QMessageBox::finished, &box, [&](int r) {
        done = true;
        switch (r) {
        case QMessageBox::Ok: result = IDOK; break;
        case QMessageBox::Yes: result = IDYES; break;
        case QMessageBox::No: result = IDNO; break;
        default: result = (type & 0x0F) == MB_OK ? IDOK : IDCANCEL; break;
        }
    });
    // Read before the box can take the focus; the window may be destroyed while the loop runs,
    // hence the lookup before the focus goes back.
    HWND focus = s.focus;
    box.open();
    RunModalLoop([&] { return done; });
    if (focus && Find(focus))
        SetFocus(focus);
    return result;
}

}  // namespace platform
