// The pieces ShellExecute and FindExecutable are made of, open to the
// layer's tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/shell/shell.h"

namespace platform::detail {

// Splits a command line into words the way a POSIX shell groups them, and
// does nothing else: blanks separate words; '...' keeps everything literally;
// "..." keeps everything but \" \\ \$ \` (and drops \ before a line break);
// outside quotes a backslash keeps the next character. An unclosed quote runs
// to the end. Nothing is expanded: no variables, no $(), no globbing, no ~,
// no comments, no ; or |.
std::vector<std::string> SplitCommandLine(const std::string& text);

// The keys of a desktop entry's "Desktop Entry" group that starting it needs.
struct DesktopEntry {
    std::string location;  // the file, absolute (%k)
    std::string type;      // "Application", "Link", ...
    std::string exec;      // Exec, its string escapes undone
    std::string tryExec;
    std::string name;      // Name in the user's language (%c)
    std::string icon;      // Icon (%i)
    std::string path;      // Path: the working directory
    std::string url;       // URL of a Link
    bool terminal = false; // Terminal
};
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& file);

// Exec with its field codes expanded for the given files: one command per
// start (a single-file code with several files starts once per file).
// Empty when Exec names no program, or names it by a field code.
std::vector<std::vector<std::string>> ExpandExecLine(const DesktopEntry& entry,
                                                     const std::vector<std::string>& files);

// A bare program name: the executable regular file of that name in the
// program's own directory (when asked) or in an absolute PATH directory.
std::optional<std::string> FindProgramOnPath(const std::string& name, bool ownDirectoryFirst);

// How a child is to come up: its show command, the window it is started
// from, and the id of the desktop entry it is started by (the entry's file
// name without ".desktop"), which names its windows on Wayland.
struct ChildStart {
    HWND owner = nullptr;
    int showCommand = SW_SHOWNORMAL;
    std::string appId;
};

// Starts `program` with `argv` in `directory` ("" keeps this process's),
// detached in its own session, and returns once its exec succeeded (a result
// above 32) or failed (the code for the error, told in why when given).
ShellResult SpawnDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& directory, const ChildStart& start, ShellFailure* why = nullptr);

// Fills why (when given) and returns code, so a failing step reads as one
// return statement.
ShellResult Fail(ShellFailure* why, ShellResult code, ShellFailure::Step step, int error, std::string path);

// The code for an errno from looking up or starting a file.
ShellResult CodeForErrno(int error);

}  // namespace platform::detail
