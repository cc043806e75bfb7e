// Typed UTF-8, the encoding of the terminal, as code page 437 bytes; the
// other way is console/text/code_page.hpp.
#pragma once

#include "console/console.hpp"
#include "console/text/code_page.hpp"

#include <cstddef>
#include <string>
#include <string_view>

struct utf8_character {
    char32_t character = 0;
    std::size_t used = 0; // 0: the bytes end inside the character
};

// The first character of bytes; U+FFFD for the bytes of a broken one.
utf8_character utf8_decode_one(std::string_view bytes);

// The code page 437 byte of a typed character: '?' for one the code page
// lacks or that would become a control byte.
unsigned char typed_cp437(char32_t c);

// Typed UTF-8 text as code page 437 bytes.
byte_string utf8_to_cp437(std::string_view text);
