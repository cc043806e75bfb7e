/*
 * Keeps the terminal's original and raw modes in one file-wide record. The first switch to keys
 * saves them, registers the exit restore and installs the signal handlers; every later switch only
 * applies a saved copy. raw_wanted records which copy the process should have, so a resume after a
 * stop applies the right one.
 */
#include "platform/terminal/terminal_mode.hpp"

#include "platform/terminal/terminal_signals.hpp"

#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace {

struct terminal_modes {
    termios original{};
    termios raw{};
    bool saved = false;
    // Read by terminal_mode_resume inside signal handlers, hence volatile sig_atomic_t.
    volatile std::sig_atomic_t raw_wanted = 0;
};

terminal_modes modes;

termios raw_from(termios t) {
    // With ICRNL off, Enter arrives as carriage return. IXON off lets Ctrl+S and Ctrl+Q through.
    // ISIG stays set, so Ctrl+C still raises SIGINT.
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    // Each read blocks until at least one byte has come.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

// A process in the background leaves the terminal to the shell's modes.
bool owns_terminal() {
    pid_t group = tcgetpgrp(STDIN_FILENO);
    // -1, as with no controlling terminal, counts as owning.
    return group == -1 || group == getpgrp();
}

void apply(const termios& t) {
    if (owns_terminal()) tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

void restore_at_exit() {
    modes.raw_wanted = 0;
    terminal_mode_leave();
}

bool save_once() {
    if (modes.saved) return true;
    if (tcgetattr(STDIN_FILENO, &modes.original) != 0) return false;
    modes.raw = raw_from(modes.original);
    modes.saved = true;
    std::atexit(restore_at_exit);
    terminal_signals_install();
    return true;
}

} // namespace

bool input_is_terminal() {
    return isatty(STDIN_FILENO) == 1;
}

void terminal_mode_keys() {
    if (modes.raw_wanted || !input_is_terminal() || !save_once()) return;
    modes.raw_wanted = 1;
    apply(modes.raw);
}

void terminal_mode_lines() {
    if (!modes.raw_wanted) return;
    modes.raw_wanted = 0;
    apply(modes.original);
}

void terminal_mode_leave() {
    if (modes.saved) apply(modes.original);
}

void terminal_mode_resume() {
    if (modes.saved && modes.raw_wanted) apply(modes.raw);
}
