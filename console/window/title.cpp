#include "console/window/title.hpp"
#include "platform/platform.hpp"

#include <filesystem>

namespace {
// The buffer the program's path is read into holds 126 bytes and the end mark.
constexpr std::size_t path_buffer_size = 127;
// Windows takes '/' as well as its own '\'; elsewhere a '\' is part of a name.
constexpr std::string_view directory_separators =
    std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";
} // namespace

std::string title_from_program_path(std::string_view path) {
    path = path.substr(0, path_buffer_size - 1);
    if (auto slash = path.find_last_of(directory_separators); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (auto dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    return std::string(path);
}

const std::string& window_title() {
    static const std::string title = title_from_program_path(running_program_path());
    return title;
}
