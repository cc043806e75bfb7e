# The .exe as Windows will load it: a program of the Windows subsystem that
# imports only DLLs every Windows has, with its icon and version resources,
# and a manifest that makes it aware of each monitor's DPI.
# Usage: cmake -DEXE=raetsel.exe -DOBJDUMP=x86_64-w64-mingw32-objdump
#              -DOBJCOPY=x86_64-w64-mingw32-objcopy -DWORK=folder -P exe_check.cmake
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
# version information, 24 the manifest.
foreach(type 00000e 000010 000018)
    if(NOT headers MATCHES "\n[0-9a-f]+   Entry: ID: 0x${type},")
        message(SEND_ERROR "${EXE} lacks the resources of type 0x${type}")
    endif()
endforeach()
# The program's own manifest is the one of ID 1.
if(NOT headers MATCHES "Entry: ID: 0x000018, [^\n]*\n[^\n]*Name Table[^\n]*\n[0-9a-f]+     Entry: ID: 0x000001,")
    message(SEND_ERROR "${EXE} has no manifest of ID 1")
endif()

# The manifest, read back from the resource section: well-formed XML that
# asks for per-monitor awareness, version 2 first, and names version 1 for
# Windows 10 before 1703 and 8.1.
set(resources ${WORK}/rsrc.bin)
execute_process(COMMAND ${OBJCOPY} --dump-section .rsrc=${resources} ${EXE} ${WORK}/rsrc.exe
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJCOPY} cannot take the resources out of ${EXE}")
endif()
file(STRINGS ${resources} lines)
list(JOIN lines "\n" text)
string(FIND "${text}" "<?xml" start)
string(FIND "${text}" "</assembly>" end)
if(start EQUAL -1 OR end LESS start)
    message(FATAL_ERROR "${EXE} carries no manifest")
endif()
math(EXPR length "${end} + 11 - ${start}")
string(SUBSTRING "${text}" ${start} ${length} manifest)
file(WRITE ${WORK}/raetsel.manifest "${manifest}\n")
execute_process(COMMAND xmllint --noout ${WORK}/raetsel.manifest RESULT_VARIABLE status
                ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(SEND_ERROR "the manifest of ${EXE} is no well-formed XML: ${error}")
endif()
set(wanted
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"
    "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"
    "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>")
foreach(element IN LISTS wanted)
    string(FIND "${manifest}" "${element}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "the manifest of ${EXE} lacks ${element}")
    endif()
endforeach()
