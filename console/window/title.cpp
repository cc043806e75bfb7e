#include "console/window/title.hpp"

namespace {
// The buffer the program's path is read into holds 126 bytes and the end mark.
constexpr std::size_t path_buffer_size = 127;
} // namespace

std::string title_from_program_path(std::string_view path) {
    path = path.substr(0, path_buffer_size - 1);
    if (auto slash = path.rfind('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (auto dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

const std::string& window_title() {
    static const std::string title = title_from_program_path(running_program_path());
    return title;
}
