# The Windows build: mingw-w64 with POSIX threads, linked statically, so the
# game is one .exe that needs only the DLLs Windows ships.

# The C++ runtime and the threads inside the .exe, not beside it as DLLs.
add_link_options(-static)
# UTF-16 entry points of the API by default.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

enable_language(RC)

# The icon, written by a tool of this build that runs under the emulator.
add_executable(make_ico ${CMAKE_SOURCE_DIR}/tools/windows/make_ico.cpp
                        ${CMAKE_SOURCE_DIR}/tools/icon_pixels.cpp)
target_link_libraries(make_ico PRIVATE console)
set(windows_icon ${CMAKE_BINARY_DIR}/raetsel.ico)
add_custom_command(OUTPUT ${windows_icon}
                   COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_ico> ${windows_icon}
                   DEPENDS make_ico VERBATIM)
set(icon ${windows_icon})
set(manifest ${CMAKE_BINARY_DIR}/raetsel.manifest)
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/raetsel.manifest.in ${manifest} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/windows/raetsel.rc.in ${CMAKE_BINARY_DIR}/raetsel.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/raetsel.rc PROPERTIES OBJECT_DEPENDS
                                                                      "${windows_icon};${manifest}")

# The game: a program of the Windows subsystem (no console window opens with
# it), stripped, with its icon, version information and manifest.
function(windows_program target)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/raetsel.rc)
    target_link_options(${target} PRIVATE -mwindows -s)
endfunction()
