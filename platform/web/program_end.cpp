#include "console/console.hpp"

#include <emscripten.h>

#include <cstdio>

// The page's timers keep its runtime alive, and a runtime kept alive would
// skip the exit handlers: forced, it runs them, so screen_close takes the
// picture away and offers a new game.
void program_end(std::int32_t status) {
    std::fflush(stdout);
    emscripten_force_exit(status);
    __builtin_unreachable();
}
