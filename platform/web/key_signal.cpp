// The program's key waits on the page: the suspended program resumes from
// the listener's own task, right after the handler that stored the key has
// returned, with no timer running meanwhile.
#include "platform/platform.hpp"

#include <emscripten.h>

namespace {

bool given = false;

// clang-format off
EM_ASYNC_JS(void, page_wait_for_signal, (), {
    await new Promise((resolve) => { Module.raetsel_key_resume = resolve; });
});
EM_JS(void, page_resume_waiting, (), {
    const resume = Module.raetsel_key_resume;
    Module.raetsel_key_resume = null;
    if (resume) resume();
});
// clang-format on

} // namespace

void key_signal_wait() {
    if (!given) page_wait_for_signal();
    given = false;
}

void key_signal_give() {
    given = true;
    page_resume_waiting();
}
