/*
 * Tests the prefix on decoded text, so case folding works on whole characters and a stray
 * Windows-1252 byte matches its letter.
 */
#include "platform/text/compare.h"

#include <QString>

#include "platform/text/display_text.h"

namespace platform::text {

bool StartsWithIgnoringCase(std::string_view text, std::u32string_view prefix) {
    const QString typed = QString::fromUcs4(prefix.data(), static_cast<qsizetype>(prefix.size()));
    return DisplayText(text).startsWith(typed, Qt::CaseInsensitive);
}

}  // namespace platform::text
