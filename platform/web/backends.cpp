// The browser's one windowing back-end: the page's canvas.
#include "console/window/backend.hpp"
#include "platform/platform.hpp"
#include "platform/web/presentation.hpp"

#include <array>

namespace {

std::int32_t open_page(const char* title, std::int32_t width, std::int32_t height,
                       std::int32_t depth, std::int32_t, std::int32_t) {
    // Only 32-bit pictures are presented; the page is what full screen
    // shows as well, so both ways of asking open it.
    if (depth != 24 && depth != 32) return 1;
    return presentation_open(title, width, height);
}

constexpr backend web = {
    .name = "web",
    .open = open_page,
    .close = presentation_close,
    .lock = presentation_lock,
    .unlock = presentation_unlock,
};
constexpr std::array<const backend*, 1> list = {&web};

} // namespace

std::span<const backend* const> windowing_backends() {
    return list;
}
