#include "console/window/title.hpp"
#include "platform/platform.hpp"

#include <cerrno>
#include <unistd.h>

std::string running_program_path() {
    char buffer[256];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n >= 0) return std::string(buffer, static_cast<std::size_t>(n));
    // No /proc to read the link from: the name the program was started by.
    return program_invocation_name;
}
