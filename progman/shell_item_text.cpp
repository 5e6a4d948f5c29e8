#include "progman/shell_item_text.h"

#include <cstring>

namespace qorn {

namespace {

// A decimal as the server writes it; it ends at the first other character
// and is held to a range no field needs more than.
int ReadDecimal(const char* p) {
    bool negative = *p == '-';
    if (negative)
        ++p;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min(value * 10 + (*p - '0'), 1000000L);
    return static_cast<int>(negative ? -value : value);
}

// The field that starts at p, up to the next comma or the end of the line;
// p then stands behind that comma, or is null when the line ended.
std::string NextField(const char*& p) {
    if (!p)
        return {};
    const char* comma = std::strchr(p, ',');
    std::string field = comma ? std::string(p, comma) : std::string(p);
    p = comma ? comma + 1 : nullptr;
    return field;
}

}  // namespace

std::vector<std::string> SplitShellGroupNames(const char* text) {
    std::vector<std::string> names;
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, '\n');
        const std::size_t length = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        std::string piece(p, length);
        piece = piece.substr(0, piece.find('\r'));
        if (!piece.empty())
            names.push_back(std::move(piece));
        if (!end)
            break;
        p = end + 1;
    }
    return names;
}

std::vector<char*> CutShellItemLines(char* text) {
    std::vector<char*> descriptions;
    bool first = true;
    for (char* line = text; line && *line;) {
        char* end = std::strchr(line, '\n');
        if (end)
            *end = '\0';
        char* next = end ? end + 1 : nullptr;
        // A "\r" before the line end belongs to no field.
        const std::size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\r')
            line[length - 1] = '\0';
        if (first) {
            first = false;
        } else if (line[0] == '"') {
            char* close = std::strchr(line + 1, '"');
            if (close) {
                *close = '\0';
                descriptions.push_back(line + 1);
            }
        }
        // Runs of line ends give no empty lines.
        while (next && *next == '\n')
            ++next;
        line = next;
    }
    return descriptions;
}

void ParseShellItemText(char* description, ProgramItem* item) {
    SetItemDesc(item, description);
    // The description ended where its closing quote stood; field 2 follows
    // directly as a comma and an opening quote.
    const char* p = description + std::strlen(description) + 1;
    if (p[0] != ',' || p[1] != '"')
        return;
    const char* command = p + 2;
    const char* close = std::strchr(command, '"');
    if (!close)
        return;
    std::vector<std::string> words;
    for (const char* w = command; w < close;) {
        while (w < close && *w == ' ')
            ++w;
        const char* e = w;
        while (e < close && *e != ' ')
            ++e;
        if (e > w && words.size() < 2)
            words.emplace_back(w, e);
        w = e;
    }
    if (!words.empty())
        item->szFilespec = MakeItemString(words[0]);
    if (words.size() > 1)
        item->szCmdArg = MakeItemString(words[1]);

    p = close + 1;
    if (*p != ',')
        return;
    ++p;
    item->szWorkDir = MakeItemString(NextField(p));
    item->szIconModule = MakeItemString(NextField(p));
    NextField(p);  // 5
    NextField(p);  // 6
    if (!p)
        return;
    item->nIconIndex = ReadDecimal(NextField(p).c_str());
    NextField(p);  // 8
    if (p)
        item->bRunMinimized = ReadDecimal(p) != 0 ? 1 : 0;
}

}  // namespace qorn
