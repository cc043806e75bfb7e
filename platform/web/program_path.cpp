#include "console/window/title.hpp"
#include "platform/platform.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// The page's file name: the last part of its address, unescaped. An address
// ending in '/' serves the page as the folder's index.
// clang-format off
EM_JS(char*, page_file_name, (), {
    let name = "";
    try {
        name = decodeURIComponent(location.pathname.split("/").pop());
    } catch (e) {
    }
    const text = name || "raetsel.html";
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
});
// clang-format on

} // namespace

std::string running_program_path() {
    std::unique_ptr<char, decltype(&std::free)> name(page_file_name(), &std::free);
    return name ? std::string(name.get()) : std::string("raetsel.html");
}
