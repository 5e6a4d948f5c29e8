// The one rule for measuring and cutting our char text. Text is UTF-8, but
// group files written on Windows carry ANSI bytes (Windows-1252): a byte
// that does not start a well-formed UTF-8 sequence is one character of its
// own, so limits count it once and cuts never drop it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// The bytes of the character that starts at `at`: a whole well-formed UTF-8
// sequence, or 1.
std::size_t CharBytes(std::string_view text, std::size_t at);

std::size_t CountChars(std::string_view text);

// The first `chars` characters.
std::string_view FirstChars(std::string_view text, std::size_t chars);

// The longest prefix of at most maxBytes bytes that ends between two
// characters.
std::string_view ValidPrefix(std::string_view text, std::size_t maxBytes);

// Copies ValidPrefix(text, size - 1) into a caller's buffer of size bytes
// and ends it with a zero; the bytes copied (0 for no buffer).
int CopyCut(std::string_view text, char* buffer, int size);

// The text as it is shown: UTF-8 as it is, every other byte decoded as
// Windows-1252. The result is well-formed UTF-8.
std::string DisplayUtf8(std::string_view text);

}  // namespace platform::text
