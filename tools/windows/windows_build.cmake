# The Windows build: mingw-w64 with POSIX threads, linked statically, so the
# game is one .exe that needs only the DLLs Windows ships.

# What Windows has none of: SDL, X11, the POSIX terminal and /proc.
set(windows_excluded_sources
    "/(sdl_[^/]*|x11_[^/]*|web_[^/]*|local_console|program_path)\\.cpp$|/console/terminal/[^/]*\\.cpp$")
file(GLOB_RECURSE windows_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/console/*/win32_*.cpp)
# A program of the Windows subsystem has no terminal either: it serves as
# the page's stand-in does.
list(APPEND windows_sources ${CMAKE_SOURCE_DIR}/console/terminal/utf8.cpp
                            ${CMAKE_SOURCE_DIR}/console/terminal/web_no_terminal.cpp)

# The C++ runtime and the threads inside the .exe, not beside it as DLLs.
add_link_options(-static)
# UTF-16 entry points of the API by default.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# The game: a program of the Windows subsystem (no console window opens with it).
function(windows_program target)
    target_link_options(${target} PRIVATE -mwindows)
endfunction()
