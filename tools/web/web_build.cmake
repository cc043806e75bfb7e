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

# Links target as the page's script and writes raetsel.html beside it.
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
endfunction()
