// The help engine: WinHelp opens this process's help viewer on the help
// files installed with the program ("Qorn.hlp", "WinHelp.hlp").
#pragma once

#include <cstdint>

#include "platform/windef.h"

class QWidget;

namespace platform {

// HELP_INDEX shows the file's contents, HELP_CONTEXT the topic numbered
// `data`, HELP_PARTIALKEY the keyword search (`data` points at the key text,
// "" or null for the whole list), HELP_QUIT closes the viewer (owner and file
// may be empty). The viewer is one non-modal window per process, reused by
// every call and independent of the owner. FALSE when the file or the topic
// is not there; the viewer then says so itself.
BOOL WinHelp(HWND owner, const char* file, UINT command, std::uintptr_t data);

namespace detail {
// The viewer window of this process, or null before the first WinHelp and
// after HELP_QUIT.
QWidget* HelpViewerWindow();
}  // namespace detail

}  // namespace platform
