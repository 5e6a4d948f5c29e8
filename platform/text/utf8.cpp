/*
 * Walks char text one character at a time, with CharBytes deciding each step: the length of a
 * well-formed UTF-8 sequence, or 1 for anything else. Counting, cutting and decoding advance by
 * that same step, so they agree on where characters begin. A step is at least 1 and ends inside
 * the text, so the loops finish, and an empty text counts as 0.
 */
#include "platform/text/utf8.h"

#include <cstring>

namespace platform::text {

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Windows-1252 for 0x80 to 0x9F; the five bytes it leaves undefined keep
// their C1 code points, as Windows' own conversion gives them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes reach up to U+FFFF, which covers both callers: the table holds char16_t and the
// other passes a single byte. U+20AC becomes E2 82 AC.
void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Needs at < text.size(), since the lead byte is read without a check; the loops below test that
// first.
std::size_t CharBytes(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80)
        return 1;
    // C0 and C1 could begin only overlong forms, so they end up in the last branch with stray 80
    // to BF and F5 to FF.
    if (InRange(lead, 0xC2, 0xDF)) {
        need = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        need = 3;
        if (lead == 0xE0)
            low = 0xA0;  // shorter forms are overlong
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        need = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        return 1;
    }
    // The length test comes first and keeps byte() inside the text. E2 82 at the end of a text is
    // cut short, so it counts as two characters.
    if (left < need || !InRange(byte(1), low, high))
        return 1;
    for (std::size_t i = 2; i < need; ++i)
        if (!InRange(byte(i), 0x80, 0xBF))
            return 1;
    return need;
}

std::size_t CountChars(std::string_view text) {
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); at += CharBytes(text, at))
        ++chars;
    return chars;
}

std::string_view FirstChars(std::string_view text, std::size_t chars) {
    std::size_t at = 0;
    for (; at < text.size() && chars > 0; --chars)
        at += CharBytes(text, at);
    return text.substr(0, at);
}

std::string_view ValidPrefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t at = 0;
    // For 61 E2 82 AC and maxBytes 3, at stops at 1, because the next step would reach 4.
    for (std::size_t next; at < text.size() && (next = at + CharBytes(text, at)) <= maxBytes;)
        at = next;
    return text.substr(0, at);
}

int CopyCut(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the zero, so a size of 1 gives an empty string.
    std::string_view cut = ValidPrefix(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return static_cast<int>(cut.size());
}

std::string DisplayUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = CharBytes(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        if (n > 1 || lead < 0x80)
            out.append(text.substr(at, n));
        else if (lead < 0xA0)
            AppendCodePoint(out, kHighControls[lead - 0x80]);
        else
            AppendCodePoint(out, lead);  // Windows-1252 is Latin-1 from 0xA0 on
        at += n;
    }
    return out;
}

}  // namespace platform::text
