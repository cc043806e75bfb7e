/*
 * Keeps the bytes read from standard input in one buffer shared by key and line reading, so bytes
 * read ahead for one serve the other. fill polls standard input together with the terminal-change
 * descriptor. A change it notes comes out of a waiting next_terminal_key as terminal_change_key,
 * before any key. The end of input, wherever a read meets it, ends the program through
 * end_of_input.
 */
#include "platform/terminal/key_reading.hpp"

#include "platform/platform.hpp"
#include "platform/terminal/key_decoding.hpp"
#include "platform/terminal/output.hpp"
#include "platform/terminal/terminal_mode.hpp"
#include "platform/terminal/terminal_signals.hpp"
#include "platform/terminal/utf8.hpp"

#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// How long the rest of an escape sequence may take before a lone Esc counts
// as the Esc key.
constexpr int escape_wait_ms = 100;

struct terminal_input {
    std::string pending;
    bool ended = false;
    bool change_noted = false;
    // A key wait took a carriage return; a line feed right after it belongs
    // to the same line end.
    bool after_carriage_return = false;
};

terminal_input input;

enum class fill_result { data, timeout, ended };

bool read_some() {
    std::array<char, 4096> buffer;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n > 0) {
            input.pending.append(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        // Interrupted or not-ready reads are tried again at once. A read of 0 bytes, or any other
        // error, marks the input ended for good.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        input.ended = true;
        return false;
    }
}

// Waits up to timeout_ms (-1: without end) for more bytes.
fill_result fill(int timeout_ms) {
    if (input.ended) return fill_result::ended;
    std::array<pollfd, 2> fds = {{{STDIN_FILENO, POLLIN, 0}, {terminal_change_fd(), POLLIN, 0}}};
    for (;;) {
        // The change descriptor is polled only when there is one; a negative value means there is
        // none.
        int ready = poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return fill_result::timeout;
        // Readiness on the change descriptor counts only when terminal_changed confirms it.
        if (fds[1].revents && terminal_changed()) input.change_noted = true;
        // A failed poll falls through to a read, which tells data from the end.
        if (ready < 0 || fds[0].revents)
            return read_some() ? fill_result::data : fill_result::ended;
        // Woken without a confirmed change, it waits again, with the full timeout.
        if (!input.change_noted) continue;
        return fill_result::timeout;
    }
}

decoded_key decode_pending() {
    decoded_key key = decode_terminal_key(input.pending, false);
    // An open sequence gets escape_wait_ms for its rest. After a timeout or the end, the bytes are
    // decoded as complete, so a lone Esc becomes the Esc key. If data came instead, the result
    // uses nothing, and the caller decodes again.
    if (key.used == 0 && fill(escape_wait_ms) != fill_result::data)
        key = decode_terminal_key(input.pending, true);
    return key;
}

void drop_line_feed_after_key() {
    if (!input.after_carriage_return || input.pending.empty()) return;
    // Only a line feed directly after the carriage return is dropped, but any byte clears the
    // flag. An empty buffer keeps the flag for later.
    if (input.pending.front() == '\n') input.pending.erase(0, 1);
    input.after_carriage_return = false;
}

char next_byte() {
    for (;;) {
        drop_line_feed_after_key();
        if (!input.pending.empty()) break;
        if (fill(-1) == fill_result::ended) end_of_input();
    }
    char b = input.pending.front();
    input.pending.erase(0, 1);
    return b;
}

std::int32_t next_piped_key() {
    for (;;) {
        char b = next_byte();
        input.after_carriage_return = b == '\r';
        // NUL bytes are skipped. "\r\n" in a pipe gives the key 13 once, because the line feed is
        // dropped on the next read.
        if (b != 0) return static_cast<unsigned char>(b);
    }
}

bool key_waiting() {
    if (!input.pending.empty() || input.ended) return true;
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    // A zero timeout only asks and never blocks. Ended input counts as waiting, so the next read
    // reaches end_of_input.
    return poll(&fd, 1, 0) > 0;
}

} // namespace

std::int32_t next_terminal_key(bool wait) {
    terminal_mode_keys();
    terminal_flush();
    for (;;) {
        if (input.change_noted) {
            input.change_noted = false;
            // Without wait, the note is cleared and the change is not reported.
            if (wait) return terminal_change_key;
        }
        if (input.pending.empty()) {
            if (!wait && !key_waiting()) return 0;
            if (fill(-1) == fill_result::ended) end_of_input();
            continue;
        }
        decoded_key key = decode_pending();
        // The bytes are erased before the code is tested, so bytes that stand for no key are used
        // up and the loop goes on.
        input.pending.erase(0, key.used);
        if (key.code != 0) return key.code;
    }
}

byte_string read_plain_line() {
    if (input_is_terminal()) terminal_mode_lines();
    terminal_flush();
    std::size_t end = std::string::npos;
    for (;;) {
        drop_line_feed_after_key();
        end = input.pending.find('\n');
        if (end != std::string::npos) break;
        if (fill(-1) != fill_result::ended) continue;
        // At the end, a last line without a line feed is still returned; only an empty buffer ends
        // the program.
        if (input.pending.empty()) end_of_input();
        break;
    }
    std::string line = input.pending.substr(0, end);
    input.pending.erase(0, end == std::string::npos ? end : end + 1);
    // "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return utf8_to_cp437(line);
}

void end_of_input() {
    terminal_end_row();
    program_end(0);
}

std::int32_t terminal_wait_key() {
    terminal_flush();
    if (!input_is_terminal()) return next_piped_key();
    for (;;) {
        std::int32_t key = next_terminal_key(true);
        // While waiting, the change key and zero codes are passed over.
        if (key > 0) return key;
    }
}

std::int32_t terminal_key_available() {
    if (input_is_terminal()) terminal_mode_keys();
    return key_waiting() ? 1 : 0;
}

byte_string terminal_read_key() {
    if (!key_waiting()) return {};
    std::int32_t key = input_is_terminal() ? next_terminal_key(false) : next_piped_key();
    if (key <= 0) return {};
    if (key < 256) return byte_string(1, static_cast<char>(key));
    // Keys of 256 and above come as two bytes, 0xFF and then the high byte: 0x4BFF gives 0xFF,
    // 0x4B.
    return {static_cast<char>(0xFF), static_cast<char>(key >> 8)};
}
