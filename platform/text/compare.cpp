/*
 * Matches a typed prefix against the decoded, displayed text in Unicode, but folds and compares
 * names byte by byte, changing only A to Z.
 */
#include "platform/text/compare.h"

#include <QString>

#include "platform/text/display_text.h"

namespace platform::text {

bool StartsWithIgnoringCase(std::string_view text, std::u32string_view prefix) {
    const QString typed = QString::fromUcs4(prefix.data(), static_cast<qsizetype>(prefix.size()));
    return DisplayText(text).startsWith(typed, Qt::CaseInsensitive);
}

std::string LowerCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToLowerAscii(c);
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Folding keeps every byte count, so unequal sizes settle it, and the loop may index b with
    // a's positions.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    return true;
}

}  // namespace platform::text
