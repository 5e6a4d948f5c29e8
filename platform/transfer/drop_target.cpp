// A drag over a window that accepts drops: the window procedure says with
// WM_DRAGOVER what it would take at each point, and gets the drop as
// WM_DROPFILES with everything the drag carried.
#include <QDropEvent>
#include <QMimeData>

#include "platform/transfer/transfer_internal.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

DWORD EffectsOf(Qt::DropActions actions) {
    DWORD effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & (Qt::MoveAction | Qt::TargetMoveAction))
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// The system's action for what the window takes. A move the drag does not
// offer (a file manager is never offered to move a document away from its
// item) is carried out as a copy: the window moves the item itself, and
// the drag's source hears of it from the window's report.
Qt::DropAction ActionFor(DWORD effect, Qt::DropActions possible) {
    if (effect == DROPEFFECT_MOVE && (possible & Qt::MoveAction))
        return Qt::MoveAction;
    if (effect == DROPEFFECT_LINK && (possible & Qt::LinkAction))
        return Qt::LinkAction;
    if (effect == DROPEFFECT_NONE)
        return Qt::IgnoreAction;
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// The keys come from the system where the drag is another program's: Qt
// asks the X server for them.
WORD KeyStateOf(const QDropEvent* event) {
    WORD keys = 0;
    if (event->modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    if (event->modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (event->buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    return keys;
}

DWORD AskWindow(HWND hwnd, const QDropEvent* event, DropObject contents) {
    const QPoint p = event->position().toPoint();
    contents.point = POINT{p.x(), p.y()};
    HDROP drop = detail::CreateDrop(std::move(contents));
    const LRESULT effect = SendMessage(hwnd, WM_DRAGOVER, reinterpret_cast<WPARAM>(drop),
                                       MAKELONG(KeyStateOf(event), static_cast<WORD>(EffectsOf(event->possibleActions()))));
    DragFinish(drop);
    return static_cast<DWORD>(effect);
}

void AnswerDrag(HWND hwnd, QDragMoveEvent* event) {
    const Qt::DropAction action =
        ActionFor(AskWindow(hwnd, event, detail::ContentsOf(event->mimeData(), false)), event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

// The window asked once more with everything the drop holds: the drop
// is what it takes at the point of release.
void TakeDrop(HWND hwnd, QDropEvent* event) {
    DropObject contents = detail::ContentsOf(event->mimeData(), true);
    const DWORD effect = AskWindow(hwnd, event, contents);
    const Qt::DropAction action = ActionFor(effect, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
        const QPoint p = event->position().toPoint();
        contents.point = POINT{p.x(), p.y()};
        contents.effect = effect;
        PostMessage(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(detail::CreateDrop(std::move(contents))), 0);
    }
    SendMessage(hwnd, WM_DRAGLEAVE, 0, 0);
}

void HandleDropEvent(HWND hwnd, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: AnswerDrag(hwnd, static_cast<QDragMoveEvent*>(event)); break;
    case QEvent::DragLeave: SendMessage(hwnd, WM_DRAGLEAVE, 0, 0); break;
    case QEvent::Drop: TakeDrop(hwnd, static_cast<QDropEvent*>(event)); break;
    default: event->ignore(); break;
    }
}

}  // namespace

namespace detail {

void InstallDropTarget() { SetDropEventHandler(&HandleDropEvent); }

}  // namespace detail
}  // namespace platform
