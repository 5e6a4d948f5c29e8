/*
 * Splits a command string into words by shell quoting rules but expands nothing: $, * and ~
 * outside quotes are ordinary characters. One pass builds the current word and stores it at the
 * next unquoted blank or at the end. ExpandExecLine splits the Exec line here before it puts file
 * names in, so blanks in those names split nothing.
 */
#include "platform/shell/shell_internal.h"

namespace platform::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Inside double quotes a backslash only protects what the shell would
// otherwise act on there.
bool EscapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n'; }

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // "" is a word of its own, so emptiness cannot tell
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (IsBlank(c)) {
            if (inWord)
                words.push_back(std::move(word));
            // The move leaves the string in an unspecified state, so it is cleared before reuse.
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < n && text[i + 1] == '\n') {
            i += 2;  // a line continuation joins, it makes no word
            continue;
        }
        inWord = true;
        if (c == '\'') {
            // An unclosed quote runs to the end of the text: i becomes n + 1, which also ends the
            // outer loop.
            std::size_t end = text.find('\'', i + 1);
            if (end == std::string::npos)
                end = n;
            word.append(text, i + 1, end - i - 1);
            i = end + 1;
        } else if (c == '"') {
            ++i;
            while (i < n && text[i] != '"') {
                // Before any other character the backslash itself stays: "\$a\b" gives $a\b.
                if (text[i] == '\\' && i + 1 < n && EscapableInDoubleQuotes(text[i + 1])) {
                    if (text[i + 1] != '\n')
                        word += text[i + 1];
                    i += 2;
                } else {
                    word += text[i++];
                }
            }
            ++i;
        } else if (c == '\\') {
            if (i + 1 < n) {
                word += text[i + 1];
                i += 2;
            } else {
                word += c;
                ++i;
            }
        } else {
            word += c;
            ++i;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

}  // namespace platform::detail
