# The browser build: Emscripten, one thread that yields through ASYNCIFY,
# and the game as one HTML page with its script and WebAssembly inlined.

# The code throws and catches (a refused allocation ends as a status).
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                 -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
# The page's own imports that suspend the program (with ASYNCIFY), beside
# Emscripten's.
add_link_options(-sASYNCIFY_IMPORTS=page_wait_for_key_signal)

set(web_page_template ${CMAKE_SOURCE_DIR}/platform/web/page.html)
set(web_page_budget 1000000)

# Links target as the page's script and writes raetsel.html beside it, and
# the site of it (web_site).
function(web_page target)
    target_link_options(${target} PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
                        -sSINGLE_FILE=1 -sENVIRONMENT=web)
    set(page ${CMAKE_BINARY_DIR}/${target}.html)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DSCRIPT=$<TARGET_FILE:${target}> -DTEMPLATE=${web_page_template}
                -DPAGE=${page} -DBUDGET=${web_page_budget}
                -P ${CMAKE_SOURCE_DIR}/tools/web/inline_script.cmake
        DEPENDS ${target} ${web_page_template} ${CMAKE_SOURCE_DIR}/tools/web/inline_script.cmake
        VERBATIM)
    add_custom_target(${target}_html ALL DEPENDS ${page})
    web_site(${target})
endfunction()

# The icons come from the desktop's icon tool, built for this machine: the
# build's own compiler makes WebAssembly, and libpng is not built for it.
find_program(host_cxx NAMES c++ g++ REQUIRED)
set(host_make_icon ${CMAKE_BINARY_DIR}/host/make_icon)
set(host_make_icon_sources
    ${CMAKE_SOURCE_DIR}/tools/make_icon.cpp ${CMAKE_SOURCE_DIR}/tools/icon_pixels.cpp
    ${CMAKE_SOURCE_DIR}/console/text/font.cpp ${CMAKE_SOURCE_DIR}/console/text/font_unpack.cpp
    ${CMAKE_SOURCE_DIR}/console/text/font_block_data.cpp)
add_custom_command(
    OUTPUT ${host_make_icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${host_cxx} -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I${CMAKE_SOURCE_DIR}
            ${host_make_icon_sources} -lpng -o ${host_make_icon}
    DEPENDS ${host_make_icon_sources} ${CMAKE_SOURCE_DIR}/tools/icon_pixels.hpp
            ${CMAKE_SOURCE_DIR}/console/text/text.hpp ${CMAKE_SOURCE_DIR}/console/text/font_block.hpp
            ${CMAKE_SOURCE_DIR}/console/text/font_unpack.hpp
    VERBATIM)

# Name, size and black margin of each icon. The maskable one keeps the glyph
# inside the circle of 40 % of its size that every mask leaves; iOS rounds the
# corners of its touch icon.
set(web_icons "icon-192.png:192:0" "icon-512.png:512:0" "icon-maskable.png:512:96"
              "apple-touch-icon.png:180:18")
set(web_icon_folder ${CMAKE_BINARY_DIR}/icons)
foreach(entry IN LISTS web_icons)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 size)
    list(GET entry 2 margin)
    add_custom_command(
        OUTPUT ${web_icon_folder}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${web_icon_folder}
        COMMAND ${host_make_icon} ${size} ${web_icon_folder}/${name} ${margin}
        DEPENDS ${host_make_icon} VERBATIM)
    list(APPEND web_icon_files ${web_icon_folder}/${name})
endforeach()

# Writes site/ beside the page: the folder a web host serves as an app.
function(web_site target)
    set(page ${CMAKE_BINARY_DIR}/${target}.html)
    set(site ${CMAKE_BINARY_DIR}/site)
    set(stamp ${CMAKE_BINARY_DIR}/site.stamp)
    set(sources ${CMAKE_SOURCE_DIR}/platform/web/manifest.webmanifest
                ${CMAKE_SOURCE_DIR}/platform/web/service_worker.js
                ${CMAKE_SOURCE_DIR}/tools/web/web_site.cmake)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSOURCE=${CMAKE_SOURCE_DIR}/platform/web
                -DICONS=${web_icon_folder} -DSITE=${site}
                -P ${CMAKE_SOURCE_DIR}/tools/web/web_site.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${page} ${web_icon_files} ${sources}
        VERBATIM)
    add_custom_target(${target}_site ALL DEPENDS ${stamp})
endfunction()
