// setenv and unsetenv, which the tests use to choose the back-end, from
// Windows' C library; included into every test source of the Windows build.
#pragma once

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value);
}

// An empty value removes the variable.
inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}
