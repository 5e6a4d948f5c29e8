// The execute commands qorn-shell understands, read strictly: a run of
// [Name(arg,arg,...)] with nothing before, between or after them but the
// text's terminating zero. An argument holds no bracket, parenthesis, comma,
// double quote or control character and is valid UTF-8; blanks around it
// are dropped. Anything else refuses the whole text, so that nothing of a
// malformed command is ever carried out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dde/shell_refusal.h"

namespace qorn_shell {

struct ShellCommand {
    enum Kind { kShowGroup, kAddItem } kind;
    std::vector<std::string> args;
};

// The commands in order, or none when the text breaks a rule: an unknown
// command, ShowGroup without exactly a name and a decimal show code, AddItem
// without a command line or with more than ten arguments, or a number field
// (show code, icon index, x, y, minimised) that is not a small decimal.
// *why is then the rule's ShellRefusal.
std::optional<std::vector<ShellCommand>> ParseExecuteText(std::string_view text, platform::BYTE* why = nullptr);

// AddItem's arguments by place.
enum AddItemArg { kCmdLine, kName, kIconPath, kIconIndex, kX, kY, kDefDir, kHotKey, kMinimized };

}  // namespace qorn_shell
