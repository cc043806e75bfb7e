/*
 * Decodes UTF-8 typed at the terminal one character at a time and maps characters to code page 437
 * bytes. utf8_decode_one checks the lead and continuation bytes itself and leaves the value to
 * decode_utf8.
 */
#include "platform/terminal/utf8.hpp"

#include "console/keyboard/keyboard.hpp"

namespace {

constexpr char32_t replacement = 0xFFFD;

// Bytes of the sequence a lead byte starts; 1 for a byte that starts none.
std::size_t sequence_length(unsigned char lead) {
    // 0xC0, 0xC1 and bytes above 0xF4 get length 1 and go to decode_utf8 alone.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool is_continuation(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

} // namespace

utf8_character utf8_decode_one(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::size_t length = sequence_length(static_cast<unsigned char>(bytes[0]));
    std::size_t taken = 1;
    while (taken < length && taken < bytes.size() && is_continuation(bytes[taken])) ++taken;
    // A sequence cut off by the end of bytes gives used 0, so the caller waits for more. One cut
    // by another byte gives U+FFFD over the bytes taken: E2 41 gives U+FFFD with used 1.
    if (taken < length)
        return taken == bytes.size() ? utf8_character{} : utf8_character{replacement, taken};
    std::u32string decoded = decode_utf8(bytes.substr(0, length));
    return {decoded.size() == 1 ? decoded[0] : replacement, length};
}

unsigned char typed_cp437(char32_t c) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    std::uint8_t b = cp437_from_unicode(c);
    return b < 0x20 ? '?' : b;
}

byte_string utf8_to_cp437(std::string_view text) {
    byte_string out;
    for (char32_t c : decode_utf8(text)) out += static_cast<char>(typed_cp437(c));
    return out;
}
