// Whether this build carries a sanitizer, which valgrind cannot run beside
// and whose bookkeeping shows up in a process's memory.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitized_build = true;
#else
inline constexpr bool sanitized_build = false;
#endif
