// The one queue of the process, the loop calls and the recording of what
// they deliver.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

#include "platform/profile/profile.h"
#include "platform/signals/signals.h"
#include "platform/window/core_state.h"

namespace platform {

using namespace detail;

namespace detail {

void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, unsigned kind) {
    LayerState& s = State();
    if (s.recording)
        s.recorded.push_back(RecordedMessage{hwnd, msg, wParam, lParam, kind});
}

std::uint64_t NextSerial() { return ++State().serial; }

DWORD MessageTime() {
    using namespace std::chrono;
    // The milliseconds are cut to a DWORD, so they wrap to 0 after about 49.7 days: take unsigned
    // differences rather than comparing two times directly.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

// Gives the first message in the queue that passes the filters, and the quit message only when
// none does. Without remove the message stays, and the next call can find it again.
bool TakeMessage(MSG* msg, HWND hwnd, UINT first, UINT last, bool remove) {
    LayerState& s = State();
    // Every loop takes its messages here, outside Qt's dispatch: the place
    // where the session may end.
    if (s.sessionEndAsked && !s.sessionEnding)
        EndSession(false);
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
    // The quit request is a flag, not a queue entry: messages posted after PostQuitMessage still
    // go first. A call for one window does not get it, while a message range does not hold it
    // back.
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Runs a nested loop until done() is true, which is asked before each message. It can also return
// with done() still false, on WM_QUIT or at the end of the session, so callers need a result ready
// for that, as MessageBox has IDCANCEL.
void RunModalLoop(const std::function<bool()>& done) {
    // At the end of the session nobody is left to end a dialog or a box.
    while (!done() && !State().sessionEnding) {
        MSG msg;
        if (TakeMessage(&msg, HWND(), 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                // Taking WM_QUIT cleared the flag; setting it again lets the enclosing loop see it
                // and end too.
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

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = Find(hwnd);
    if (!w || !w->proc)
        return 0;
    // Recorded before the call, so that messages sent from inside the procedure come after this
    // one.
    Record(hwnd, msg, wParam, lParam, kSent);
    return w->proc(hwnd, msg, wParam, lParam);
}

// A null hwnd is accepted, but DispatchMessage drops such a message: only code that looks at the
// MSG itself can act on it.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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
    // Qt's input becomes queue messages only while Qt runs, so an empty queue is looked at again
    // after one pass that does not wait.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return TakeMessage(msg, hwnd, first, last, remove == PM_REMOVE) ? TRUE : FALSE;
}

// Must run before DispatchMessage, which erases the text that PostKeyMessage stored under the
// key-down's serial.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    LayerState& s = State();
    auto it = s.keyInfo.find(msg->serial);
    if (it == s.keyInfo.end() || it->second.text.isEmpty())
        return FALSE;
    UINT charMsg = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Whole code points, not UTF-16 halves: U+1F600 makes one message with wParam 0x1F600.
    for (char32_t c : it->second.text.toUcs4()) {
        MSG m = *msg;
        m.message = charMsg;
        m.wParam = c;
        m.serial = NextSerial();
        // At the front, so the character is taken before anything already waiting, such as the
        // key's own WM_KEYUP.
        s.queue.push_front(m);
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    WindowObject* w = Find(msg->hwnd);
    if (!w || !w->proc)
        return 0;
    Record(msg->hwnd, msg->message, msg->wParam, msg->lParam, kPosted);
    LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        State().keyInfo.erase(msg->serial);
    return r;
}

namespace {

// A key press that an accelerator takes is neither dispatched nor turned into a character here.
void DeliverThroughAccelerators(HWND window, HACCEL accelerators, MSG* msg) {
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

// Returns once the queue is still empty after a pass of Qt's events; messages that the handlers
// post meanwhile are run too.
void RunWaitingMessages(HWND window, HACCEL accelerators) {
    // Not PumpPendingMessages: key messages must meet the accelerators.
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DeliverThroughAccelerators(window, accelerators, &msg);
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
    // Handling messages can bring new Qt events, and those new messages, so the rounds go on until
    // one takes none. The limit of 50 counts rounds, not messages.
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
