// What a platform provides: every function here is called by the portable
// console and defined in the platform folders that a build compiles (see
// CMakeLists.txt). A new platform is a folder that defines all of them,
// taking what it shares with others from the folders beside it.
#pragma once

#include "console/console.hpp"
#include "console/window/backend.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Windowing: the back-ends in the order they are tried.
std::span<const backend* const> windowing_backends();

// Sounds a tone on the audio device and returns when it has ended; silence
// for as long where no device opens.
void audio_tone(std::int32_t hertz, std::int32_t milliseconds);
// Sleeps the calling thread (on the page: the program, yielding to the page).
void thread_sleep(std::int32_t milliseconds);

// The main thread's key waits. key_signal_wait sleeps until key_signal_give
// has been called since it last returned, and returns at once when it has:
// a key stored between a look at the ring and the sleep still wakes it.
// Given when a key is stored and when the screen closes.
void key_signal_wait();
void key_signal_give();

// The full file name of the running program, directory included.
std::string running_program_path();

// program_end, declared in console/console.hpp: ends the process with its
// status, closing the screen on the way out.

// The terminal the process was started from, for when no window screen is
// open: the console's text, keys and lines go there instead.
// Shows bytes as their code page 437 characters; "\r\n" ends a line.
void terminal_write(const char* bytes, std::int32_t length);
void terminal_clear();
// One key press as a key code; a byte when standard input is no terminal.
std::int32_t terminal_wait_key();
// The key operations on the terminal: whether a key is waiting, and the
// next key in its string form (empty when none is waiting).
std::int32_t terminal_key_available();
byte_string terminal_read_key();
// Prompt, then one edited line into the input state. Ends the game with
// status 0 at the end of standard input.
std::int32_t terminal_input_begin(const std::optional<byte_string>& prompt,
                                  std::int32_t add_question, std::int32_t add_newline);
