// Comparing our char text the way the user reads it, and the letter case of
// names that the program's rules fold.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Whether the text, as it is shown, starts with the typed characters,
// letter case aside: "Über" starts with "üb".
bool StartsWithIgnoringCase(std::string_view text, std::u32string_view prefix);

// The letters A to Z and a to z only, whatever the locale: group names, file
// names found without their case, profile sections and keys and class names
// all fold this way, as Windows folded them, and the bytes of a UTF-8
// character are never touched.
constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string LowerCaseAscii(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform::text
