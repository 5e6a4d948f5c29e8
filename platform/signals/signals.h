// The end-of-session signals: SIGTERM, SIGHUP and SIGINT (the desktop
// session's end is platform/session's). Before the program's message loop
// runs they end the process at once; once it runs they reach the program
// through that loop, so that the group is saved as the window's Close saves
// it.
#pragma once

class QGuiApplication;

namespace platform::detail {

// Catches the signals from the first moment of the process, before Qt
// starts.
void InstallSignalHandlers();
// Once the loop runs, the signals call `close`, from the loop; `close` asks
// the windows to close.
void InstallSignalHandling(QGuiApplication* app, void (*close)());
// The program's message loop waits for input for the first time: start-up
// is over.
void NoteMessageLoopRunning();

}  // namespace platform::detail
