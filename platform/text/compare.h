// Comparing our char text the way the user reads it.
#pragma once

#include <string_view>

namespace platform::text {

// Whether the text, as it is shown, starts with the typed characters,
// letter case aside: "Über" starts with "üb".
bool StartsWithIgnoringCase(std::string_view text, std::u32string_view prefix);

}  // namespace platform::text
