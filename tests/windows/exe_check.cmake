# The .exe as Windows will load it: a program of the Windows subsystem that
# imports only DLLs every Windows has, with its icon and version resources.
# Usage: cmake -DEXE=raetsel.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P exe_check.cmake
set(system_dlls KERNEL32.dll USER32.dll GDI32.dll WINMM.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${EXE}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "no imports found in ${EXE}")
endif()
foreach(line IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOUPPER "${dll}" dll_upper)
    set(known FALSE)
    foreach(system IN LISTS system_dlls)
        string(TOUPPER "${system}" system_upper)
        if(dll_upper STREQUAL system_upper)
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        message(SEND_ERROR "${EXE} imports ${dll}, which Windows does not ship")
    endif()
endforeach()

if(NOT headers MATCHES "Subsystem[ \t]+00000002")
    message(SEND_ERROR "${EXE} is not a program of the Windows subsystem: a console would open")
endif()
# Resource types at the top of the resource tree: 14 the icon group, 16 the
# version information.
foreach(type 00000e 000010)
    if(NOT headers MATCHES "\n[0-9a-f]+   Entry: ID: 0x${type},")
        message(SEND_ERROR "${EXE} lacks the resources of type 0x${type}")
    endif()
endforeach()
