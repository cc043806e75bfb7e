#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <emscripten.h>

#include <algorithm>

// The page has one thread: sleeping yields to the browser, which runs the
// presentation cycles and the key listeners meanwhile.
void thread_sleep(std::int32_t milliseconds) {
    emscripten_sleep(static_cast<unsigned>(std::max(milliseconds, 0)));
}
