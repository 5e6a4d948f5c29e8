// The desktop entries that qorn-shell adds to the menu: written to
// $XDG_DATA_HOME/applications under an id of their own, never over another.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dde/shell_refusal.h"

namespace qorn_shell {

struct NewMenuEntry {
    std::string name;        // Name, as the menu shows it
    std::string commandLine; // the program, a blank, its arguments in shell-style quoting
    std::string iconPath;    // a picture, a desktop entry, or anything else (then the program's icon)
    std::string workDir;     // Path; empty: the folder of the program or document, when the line names one
    std::string category;    // the main category; empty: none (the menu's Other)
};

// The program that a command line starts: its longest leading part that
// names a file, else its first word.
std::string ProgramOf(const std::string& commandLine);

// Exec for these words by the Desktop Entry rules: each word quoted when it
// holds a reserved character, "%" written as "%%".
std::string QuoteExecLine(const std::vector<std::string>& words);

// Writes the entry and gives its file, or none (with nothing written, and
// the rule that refused it in *why) when a value holds a control character
// or is not UTF-8, the command line names no program, document or folder
// that exists, or the file cannot be made. A
// command line that is a desktop entry alone makes an entry that starts as
// that one does; a document or folder alone, one that opens it. The file appears whole,
// at once, under "quorlane-<name>.desktop" or, when an entry of that id
// exists anywhere on the menu's path, the first free "quorlane-<name>-<n>".
std::optional<std::string> WriteMenuEntry(const NewMenuEntry& entry, platform::BYTE* why = nullptr);

}  // namespace qorn_shell
