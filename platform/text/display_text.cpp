/*
 * Decodes stray bytes before QString::fromStdString, which would turn them into U+FFFD.
 */
#include "platform/text/display_text.h"

#include "platform/text/utf8.h"

namespace platform::text {

QString DisplayText(std::string_view text) { return QString::fromStdString(DisplayUtf8(text)); }

}  // namespace platform::text
