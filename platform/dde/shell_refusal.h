// Why the desktop menu's PROGMAN service refused an execute command: the
// application status (DDE_APPSTATUS) of its acknowledgement, which a client
// receives in the result word of the transaction. qorn-shell gives it, and
// Copy to Shell tells the user; a server that gives none leaves 0.
#pragma once

#include "platform/windef.h"

namespace platform {

enum ShellRefusal : BYTE {
    kShellRefusalUnsaid = 0,
    kShellRefusalNotUnderstood = 1,      // not a run of ShowGroup and AddItem commands
    kShellRefusalControlCharacter = 2,   // a tab, line break or other control character in a value
    kShellRefusalNotUtf8 = 3,
    kShellRefusalTooLong = 4,            // the command text
    kShellRefusalNoSuchGroup = 5,
    kShellRefusalNoGroupShown = 6,       // AddItem before any ShowGroup
    kShellRefusalNoProgram = 7,          // no program, document or folder of that name
    kShellRefusalRelativeWorkDir = 8,
    kShellRefusalDocumentArguments = 9,  // a document or folder given parameters
    kShellRefusalEntryArguments = 10,    // a desktop entry given parameters
    kShellRefusalUnreadableEntry = 11,   // a desktop entry that cannot be read or names no program
    kShellRefusalPercentAndEquals = 12,  // a program whose path holds both
    kShellRefusalFolderUnwritable = 13,  // the menu's folder of entries
    kShellRefusalNamesTaken = 14,        // a thousand entries of that name already
};

}  // namespace platform
