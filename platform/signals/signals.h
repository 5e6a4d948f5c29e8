// The ends of the session that come to the process itself: SIGTERM, SIGHUP,
// SIGINT and the end of the display (the session manager's end is
// platform/session's). Before the program's message loop runs they end the
// process at once; once it runs they are handed to the layer, so that the
// group is saved first, and the process ends within 1.5 s of the first of
// them whatever happens meanwhile.
#pragma once

class QGuiApplication;

namespace platform::detail {

// Catches the signals from the first moment of the process, before Qt
// starts.
void InstallSignalHandlers();
// Once the loop runs, a signal calls end(false) from inside Qt's dispatch,
// and the end of the display calls end(true) from inside the exit() with
// which Qt's X11 plugin answers it; end(true) must not return.
void InstallSignalHandling(QGuiApplication* app, void (*end)(bool displayGone));
// The program's message loop waits for input for the first time: start-up
// is over.
void NoteMessageLoopRunning();
// The process ends by returning from main, in order: exit's handlers run
// as usual from here on.
void NoteOrderlyExit();
// An end of the session that came another way (the session manager, the
// session bus gone) starts the same bound as a signal.
void StartEndDeadline();

}  // namespace platform::detail
