// The program's key waits on the page: the suspended program resumes right
// after the listener that stored the key has returned, with no timer
// running meanwhile. It resumes as from any sleep, so that the game's end
// there (an exit, thrown) is taken as the runtime takes it after a timer.
#include "platform/platform.hpp"

#include <emscripten.h>

namespace {

bool given = false;

// An import that suspends the program: listed in ASYNCIFY_IMPORTS (see
// tools/web/web_build.cmake).
// clang-format off
EM_JS(void, page_wait_for_key_signal, (), {
    return Asyncify.handleSleep((resume) => { Module.raetsel_key_resume = resume; });
});
EM_JS(void, page_resume_key_wait, (), {
    const resume = Module.raetsel_key_resume;
    if (!resume) return;
    Module.raetsel_key_resume = null;
    queueMicrotask(() => callUserCallback(resume));
});
// clang-format on

} // namespace

void key_signal_wait() {
    if (!given) page_wait_for_key_signal();
    given = false;
}

void key_signal_give() {
    given = true;
    page_resume_key_wait();
}
