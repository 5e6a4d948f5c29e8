// Message boxes: a QMessageBox run by the program's own queue.
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QPushButton>

#include <cstdio>

#include "platform/text/display_text.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace {

// The window manager places a window when it maps it; the box is placed
// from where the owner stands once it shows. A manager that never shows it
// leaves the box where Qt would have put it, after a bounded wait.
constexpr int kPlacementWaitMs = 1000;

void ShowOwnerFirst(QWidget* owner) {
    owner->setAttribute(Qt::WA_ShowWithoutActivating);
    owner->show();
    owner->setAttribute(Qt::WA_ShowWithoutActivating, false);
    QPointer<QWidget> shown = owner;
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(kPlacementWaitMs);
    RunModalLoop([&] { return !bound.isActive() || !shown || (shown->windowHandle() && shown->windowHandle()->isExposed()); });
}

}  // namespace

// Answers a message box call either through an installed hook or with a QMessageBox on the owner's
// top-level window. The box is opened without blocking, and RunModalLoop then delivers the
// program's messages until the box reports a button. The hook lives in the shared LayerState, and
// while it is set no widget is made.
void SetMessageBoxHook(MessageBoxHook hook) { State().messageBoxHook = hook; }

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    LayerState& s = State();
    if (s.messageBoxHook)
        return s.messageBoxHook(owner, text ? text : "", caption ? caption : "", type);
    // Nobody is left to answer: the text is not lost, and the answer is the
    // one that changes nothing.
    if (s.sessionEnding) {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        switch (type & 0x0F) {
        case MB_OKCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        default: return IDOK;
        }
    }
    SetProgramIconOnce();
    QWidget* parent = nullptr;
    if (WindowObject* w = Find(owner)) {
        while (w && w->IsChild())
            w = Find(w->parent);
        if (w)
            parent = w->widget;
    }
    // A box that the owner's creation brings up (the load of a group file
    // with too many items) would stand where the hidden owner was made, at
    // the screen's corner: the owner shows first, where it is to stand, so
    // that the box stands over it as every other box does.
    // Taken before anything runs: the text often lies in the shared buffer,
    // which the windows painted meanwhile write their captions into.
    const QString title = platform::text::DisplayText(caption ? caption : "");
    const QString message = platform::text::DisplayText(text ? text : "");
    if (parent && parent->isWindow() && !parent->isVisible() && !parent->testAttribute(Qt::WA_WState_ExplicitShowHide))
        ShowOwnerFirst(parent);
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(message);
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
    HWND focus = s.focus;
    box.open();
    RunModalLoop([&] { return done; });
    if (focus && Find(focus))
        SetFocus(focus);
    return result;
}

}  // namespace platform
