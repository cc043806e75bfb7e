#include "console/window/title.hpp"
#include "platform/platform.hpp"

#include <windows.h>

#include <vector>

// In UTF-8, as the rest of the console takes the title.
std::string running_program_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD n = 0;
    // A buffer too short is filled and the name cut to fit.
    while ((n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) ==
               buffer.size() &&
           buffer.size() < 32768)
        buffer.resize(buffer.size() * 2);
    int length = static_cast<int>(n);
    int bytes =
        WideCharToMultiByte(CP_UTF8, 0, buffer.data(), length, nullptr, 0, nullptr, nullptr);
    std::string path(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), length, path.data(), bytes, nullptr, nullptr);
    return path;
}
