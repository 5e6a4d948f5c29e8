// The one queue of the process, the loop calls and the default window
// procedure.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>

#include <chrono>

#include "platform/gdi/gdi.h"
#include "platform/resources.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

// Feeds window procedures from one queue in LayerState, which PostMessage fills and the loops
// empty through TakeMessage. A loop takes a message, lets TranslateMessage add characters and
// hands it to DispatchMessage, which calls the window's procedure; SendMessage calls the procedure
// directly and skips the queue. When no message fits, Qt's events are processed, and the queue is
// looked at again. Quitting is a flag with a code, not a queue entry, so an inner loop that takes
// it posts it again for the loop outside.
void FlushAllPrivateProfiles();

using namespace detail;

namespace detail {

LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Called just before a procedure runs, so a message sent from inside a handler is listed after the
// one that caused it.
void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, unsigned kind) {
    LayerState& s = State();
    if (s.recording)
        s.recorded.push_back(RecordedMessage{hwnd, msg, wParam, lParam, kind});
}

std::uint64_t NextSerial() { return ++State().serial; }

DWORD MessageTime() {
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

// Finds the oldest message that fits. A null hwnd matches every window, and first and last both 0
// match every number; otherwise both ends of the range count. On false, msg is left untouched.
bool TakeMessage(MSG* msg, HWND hwnd, UINT first, UINT last, bool remove) {
    LayerState& s = State();
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
        if (hwnd && it->hwnd != hwnd)
            continue;
        if ((first || last) && (it->message < first || it->message > last))
            continue;
        *msg = *it;
        if (remove)
            s.queue.erase(it);
        return true;
    }
    // Reached only when no queued message fits, so posted messages are handled before the quit.
    // The number range is not consulted here, but a call for one window does not see the flag.
    if (s.quitPosted && !hwnd) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(s.quitCode);
        if (remove)
            s.quitPosted = false;
        return true;
    }
    return false;
}

// Before the loop waits, everything this process wrote to profile files
// becomes visible to other processes, and widgets deleted later go.
void BeforeWaiting() {
    FlushAllPrivateProfiles();
    // Calling processEvents in a hand-written loop does not carry out deleteLater, so those
    // deletions are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        MSG msg;
        if (TakeMessage(&msg, HWND(), 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                // Taking the quit cleared the flag, so it is set again for the outer loop. The
                // return happens with done() still false, and callers must allow for that.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        BeforeWaiting();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace detail

// Runs the procedure on the caller's stack, ahead of anything queued. A result of 0 may also mean
// that the window is gone or has no procedure.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->proc)
        return 0;
    Record(hwnd, msg, wParam, lParam, kSent);
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null hwnd is accepted and queued, but DispatchMessage drops such a message, so only code
    // that reads the queue itself can act on it.
    if (hwnd && !Find(hwnd))
        return FALSE;
    LayerState& s = State();
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = MessageTime();
    m.serial = NextSerial();
    m.pt = {s.lastCursor.x(), s.lastCursor.y()};
    s.queue.push_back(m);
    // Wake the loop if it is waiting inside Qt.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    LayerState& s = State();
    s.quitPosted = true;
    s.quitCode = exitCode;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        d->wakeUp();
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    NoteMessageLoopRunning();
    while (!TakeMessage(msg, hwnd, first, last, true)) {
        BeforeWaiting();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (TakeMessage(msg, hwnd, first, last, remove == PM_REMOVE))
        return TRUE;
    // Qt gets one turn, without waiting, only when the queue had nothing that fits; its events may
    // have posted something, so the queue is searched again.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return TakeMessage(msg, hwnd, first, last, remove == PM_REMOVE) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    LayerState& s = State();
    // The serial ties a key message to its text. DispatchMessage erases the entry once the
    // procedure returns, so translation has to come first.
    auto it = s.keyInfo.find(msg->serial);
    if (it == s.keyInfo.end() || it->second.text.isEmpty())
        return FALSE;
    UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (char32_t c : it->second.text.toUcs4()) {
        MSG m = *msg;
        m.message = charMsg;
        m.wParam = c;
        m.serial = NextSerial();
        s.queue.push_front(m);
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    // Looked up again because the window may have been destroyed after the message was posted.
    WindowObject* w = Find(msg->hwnd);
    if (!w || !w->proc)
        return 0;
    Record(msg->hwnd, msg->message, msg->wParam, msg->lParam, kPosted);
    LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        State().keyInfo.erase(msg->serial);
    return r;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

namespace {

void DeliverThroughAccelerators(HWND window, HACCEL accelerators, MSG* msg) {
    // A key used as an accelerator stops here: the window gets neither the key nor a character
    // from it.
    if (accelerators && TranslateAccelerator(window, accelerators, msg))
        return;
    TranslateMessage(msg);
    DispatchMessage(msg);
}

}  // namespace

int RunMessageLoop(HWND window, HACCEL accelerators) {
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DeliverThroughAccelerators(window, accelerators, &msg);
    return static_cast<int>(msg.wParam);
}

void RunWaitingMessages(HWND window, HACCEL accelerators) {
    // Not PumpPendingMessages: key messages must meet the accelerators.
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Put back for the caller's own loop; returning at once keeps this loop from taking it
            // again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DeliverThroughAccelerators(window, accelerators, &msg);
    }
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefaultText(hwnd, msg, wParam, lParam);
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == 0x73 /* F4 */) {
            HWND top = hwnd;
            while (Find(top) && Find(top)->IsChild())
                top = Find(top)->parent;
            // Posted, not sent, so the close runs from the loop after this key handler has
            // returned.
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        if (!w->cls->wc.hbrBackground || !wParam)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, w->cls->wc.hbrBackground);
        return 1;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus unless one of its own windows
        // holds it already.
        if (LOWORD(wParam) != 0 && !w->IsChild()) {
            // Climbs from the focus to its top-level window. Ending at hwnd means the window or
            // one of its children already has the focus, which then stays put.
            HWND f = State().focus;
            while (f && Find(f) && Find(f)->IsChild())
                f = Find(f)->parent;
            if (f != hwnd)
                SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        // The wheel scrolls only a window that shows its scroll bar: with
        // the range 0 to 0 there is nothing to scroll.
        if (w->style & WS_VSCROLL) {
            if (w->scrollMax <= w->scrollMin)
                return 0;
            int delta = static_cast<short>(HIWORD(wParam));
            // One line per 120 units, but at least one: a delta of -240 sends SB_LINEDOWN twice,
            // and 40 divides to 0 yet still sends one SB_LINEUP.
            int steps = std::max(1, std::abs(delta) / 120);
            for (int i = 0; i < steps; ++i)
                SendMessage(hwnd, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            return 0;
        }
        // A child without a scroll bar passes the wheel to its parent's procedure, and so on
        // upwards until a window handles it or the top level is reached.
        if (w->IsChild())
            return SendMessage(w->parent, msg, wParam, lParam);
        return 0;
    }
    default:
        return 0;
    }
}

void StartMessageRecording() {
    LayerState& s = State();
    s.recorded.clear();
    s.recording = true;
}

std::vector<RecordedMessage> StopMessageRecording() {
    LayerState& s = State();
    s.recording = false;
    return std::move(s.recorded);
}

void PumpPendingMessages() {
    // Handling messages can raise new Qt events and the reverse, so both are drained in turns
    // until a round finds no message. The limit of 50 rounds ends the call even if handlers keep
    // posting between rounds.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MSG msg;
        bool any = false;
        while (TakeMessage(&msg, HWND(), 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            any = true;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!any)
            break;
    }
}

}  // namespace platform
