// The main thread wakes the window thread through SDL, which sends the
// wake-up to the window over a connection of its own to the X server. That
// request can reach the server after the window has gone, and Xlib's
// default answer to the error is to end the process.
#pragma once

// From before SDL's X11 driver starts until after it has stopped: the
// error of a late wake-up is ignored, every other goes where it went.
// Does nothing unless driver is "x11".
void x11_ignore_late_wake_ups(const char* driver);
void x11_ignore_late_wake_ups_release();
