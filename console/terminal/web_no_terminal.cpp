// A page has no terminal the process was started from: without a screen
// the console acts as on a terminal whose input has ended. Text goes
// nowhere and the first wait for a key ends the game with status 0.
#include "console/terminal/terminal.hpp"

void terminal_write(const char*, std::int32_t) {}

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

std::int32_t terminal_input_begin(const std::optional<byte_string>&, std::int32_t, std::int32_t) {
    program_end(0);
}
