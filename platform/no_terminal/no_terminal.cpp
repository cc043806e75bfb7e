// A page, and a program of Windows' GUI subsystem, are started from no
// terminal: without a screen the console's text goes to standard output
// (the browser's console there), in UTF-8, and nothing can be typed there,
// so the first wait for a key or a line ends the game with status 0, as the
// end of standard input does on a terminal.
#include "console/text/code_page.hpp"
#include "platform/platform.hpp"

#include <cstdio>
#include <string>
#include <string_view>

void terminal_write(const char* bytes, std::int32_t length) {
    if (length <= 0) return;
    std::string_view text(bytes, static_cast<std::size_t>(length));
    std::string out;
    for (std::size_t n = 0; n < text.size();) {
        std::size_t end = text.find_first_of("\r\n\a", n);
        if (end == std::string_view::npos) end = text.size();
        out += cp437_to_utf8(text.substr(n, end - n));
        // A line of output ends at a line feed alone.
        if (end < text.size() && text[end] == '\n') out += '\n';
        n = end + 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void terminal_clear() {}

std::int32_t terminal_wait_key() {
    program_end(0);
}

std::int32_t terminal_key_available() {
    return 0;
}

byte_string terminal_read_key() {
    return {};
}

std::int32_t terminal_input_begin(const std::optional<byte_string>& prompt,
                                  std::int32_t add_question, std::int32_t) {
    if (prompt) {
        byte_string shown = add_question ? *prompt + "? " : *prompt;
        terminal_write(shown.data(), static_cast<std::int32_t>(shown.size()));
    }
    program_end(0);
}
