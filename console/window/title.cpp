#include "console/window/title.hpp"
#include "platform/platform.hpp"

#include <filesystem>

namespace {
// A title holds at most 126 bytes.
constexpr std::size_t longest_title = 126;
// Windows takes '/' as well as its own '\'; elsewhere a '\' is part of a name.
constexpr std::string_view directory_separators =
    std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";
} // namespace

std::string title_from_program_path(std::string_view path) {
    // The file name from the whole path: a long path cut first would leave
    // a piece of a directory's name.
    std::string_view name = path;
    if (auto slash = name.find_last_of(directory_separators); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    name = name.substr(0, longest_title);
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

const std::string& window_title() {
    static const std::string title = title_from_program_path(running_program_path());
    return title;
}
