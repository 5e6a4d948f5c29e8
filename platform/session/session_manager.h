// The layer's side of X session management, wired up at start-up.
#pragma once

class QGuiApplication;

namespace platform::detail {

// Answers the session manager's requests to save: the restart command is
// the program's own path with the arguments of SetRestartArguments, and a
// process without them (one that handed over, or not yet started) asks not
// to be restarted. The session's end (the manager's Die) calls `end`, from
// inside Qt's dispatch, which ends the session as a signal does.
void InstallSessionHandling(QGuiApplication* app, void (*end)());

}  // namespace platform::detail
