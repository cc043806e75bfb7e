// Windows' one windowing back-end: a window of the Win32 API, drawn into
// with GDI.
#include "console/window/backend.hpp"
#include "platform/platform.hpp"
#include "platform/win32/presentation.hpp"

#include <array>

namespace {

std::int32_t open_window(const char* title, std::int32_t width, std::int32_t height,
                         std::int32_t depth, std::int32_t refresh, std::int32_t flags) {
    // Only 32-bit pictures are presented.
    if (depth != 24 && depth != 32) return 1;
    return presentation_open(title, width, height, refresh, flags);
}

constexpr backend win32 = {
    .name = "win32",
    .open = open_window,
    .close = presentation_close,
    .lock = presentation_lock,
    .unlock = presentation_unlock,
};
constexpr std::array<const backend*, 1> list = {&win32};

} // namespace

std::span<const backend* const> windowing_backends() {
    return list;
}
