/*
 * Reads a text of bracketed commands into ShellCommand values, in one pass from left to right.
 * ParseExecuteText first checks the length and encoding of the whole text, then takes each
 * command's name, cuts its arguments at the commas and lets ValidArgs judge them. A refusal at any
 * point drops the commands read so far, so the caller gets the whole run or nothing. The reason
 * starts as the general one and changes where a more exact one is known.
 */
#include "menu_service/execute_parser.h"

#include <strings.h>

#include <glib.h>

namespace qorn_shell {

namespace {

// Far more than any real command, and small enough to read at once.
constexpr std::size_t kMaxTextBytes = 16 * 1024;
constexpr std::size_t kMaxArgs = 10;

bool IsStructure(unsigned char c) {
    return c == '[' || c == ']' || c == '(' || c == ')' || c == ',' || c == '"';
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Empty, or an optional minus and at most six digits.
bool IsSmallNumber(std::string_view s, bool allowEmpty) {
    if (s.empty())
        return allowEmpty;
    if (s.front() == '-')
        s.remove_prefix(1);
    // Tested again after the minus, so that "-" alone is refused. "-999999" passes and "1000000"
    // does not, which keeps the value well within an int.
    if (s.empty() || s.size() > 6)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// ShowGroup needs both of its arguments. AddItem may stop after any argument from the command line
// on, so a number field is looked at when it is there, and may then be empty.
bool ValidArgs(const ShellCommand& c) {
    const auto& a = c.args;
    if (c.kind == ShellCommand::kShowGroup)
        return a.size() == 2 && !a[0].empty() && IsSmallNumber(a[1], false);
    if (a.empty() || a.size() > kMaxArgs || a[kCmdLine].empty())
        return false;
    for (int place : {kIconIndex, kX, kY, kMinimized})
        if (static_cast<std::size_t>(place) < a.size() && !IsSmallNumber(a[place], true))
            return false;
    return true;
}

}  // namespace

std::optional<std::vector<ShellCommand>> ParseExecuteText(std::string_view text, platform::BYTE* why) {
    platform::BYTE ignored = 0;
    platform::BYTE& reason = why ? *why : ignored;
    reason = platform::kShellRefusalNotUnderstood;
    // A client sends its text with the terminating zero.
    if (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    if (text.size() > kMaxTextBytes) {
        reason = platform::kShellRefusalTooLong;
        return std::nullopt;
    }
    // With a length given, GLib also refuses a zero byte inside the text; the one at the end is
    // already gone.
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) {
        reason = platform::kShellRefusalNotUtf8;
        return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    std::vector<ShellCommand> commands;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '[')
            return std::nullopt;
        const std::size_t open = text.find('(', i + 1);
        if (open == std::string_view::npos)
            return std::nullopt;
        // Not trimmed, so "[ AddItem(" is refused. The size is compared first because the view has
        // no terminating zero.
        const std::string_view name = text.substr(i + 1, open - i - 1);
        ShellCommand command;
        if (name.size() == 9 && strncasecmp(name.data(), "ShowGroup", 9) == 0)
            command.kind = ShellCommand::kShowGroup;
        else if (name.size() == 7 && strncasecmp(name.data(), "AddItem", 7) == 0)
            command.kind = ShellCommand::kAddItem;
        else
            return std::nullopt;
        std::size_t j = open + 1;
        std::size_t start = j;
        for (;; ++j) {
            if (j >= text.size())
                return std::nullopt;
            const unsigned char c = static_cast<unsigned char>(text[j]);
            // "(a, b ,)" gives "a", "b" and an empty third argument, and "()" gives one empty
            // argument.
            if (c == ',' || c == ')') {
                if (command.args.size() == kMaxArgs)
                    return std::nullopt;
                command.args.emplace_back(Trimmed(text.substr(start, j - start)));
                start = j + 1;
                if (c == ')')
                    break;
                continue;
            }
            if (IsControl(c))
                reason = platform::kShellRefusalControlCharacter;
            if (IsStructure(c) || IsControl(c))
                return std::nullopt;
        }
        // j stands on the closing parenthesis. In "[ShowGroup(Games,1)]" that is 18, the bracket
        // is at 19, and i becomes 20, the text's size, which ends the loop.
        if (j + 1 >= text.size() || text[j + 1] != ']' || !ValidArgs(command))
            return std::nullopt;
        commands.push_back(std::move(command));
        i = j + 2;
    }
    reason = platform::kShellRefusalUnsaid;
    return commands;
}

}  // namespace qorn_shell
