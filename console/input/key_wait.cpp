/*
 * Blocks until a key waits, then turns the key's byte form into a key code.
 */
#include "console/input/line_edit.hpp"
#include "console/keyboard/keyboard.hpp"
#include "console/window/platform.hpp"

std::int32_t next_key() {
    while (key_available() == 0) platform_wait_for_key();
    return key_code_of(read_key());
}

std::int32_t key_code_of(const byte_string& form) {
    const auto byte = [&form](std::size_t i) { return static_cast<unsigned char>(form[i]); };
    if (form.size() == 1) return byte(0);
    // A 255 lead byte marks an extended key: 255 then 59 gives 255 + 256 × 59 = 15359. Any other
    // length, empty included, gives 0.
    if (form.size() == 2 && byte(0) == 255) return extended_key(byte(1));
    return 0;
}
