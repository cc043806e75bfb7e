// Code page 437 as the screen shows it, and as UTF-8: what the terminal,
// the page's text for screen readers and the window's title share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character code page 437 shows for a byte; the control bytes
// show their graphic symbols, 0 and 255 are blanks.
char32_t cp437_to_unicode(std::uint8_t b);

void utf8_append(std::string& out, char32_t c);

// The characters code page 437 shows for bytes. Bytes whose character would
// be a control character show as blanks, so no escape sequence gets out.
std::string cp437_to_utf8(std::string_view bytes);
