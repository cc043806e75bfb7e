# Writes PAGE: TEMPLATE with the script SCRIPT in place of its marker comment, so
# that the page needs no other file. Fails when the page outgrows BUDGET bytes.
# Usage: cmake -DSCRIPT=... -DTEMPLATE=... -DPAGE=... -DBUDGET=... -P inline_script.cmake
cmake_policy(SET CMP0053 NEW)
set(marker "<!-- script -->")
file(READ ${TEMPLATE} page)
file(READ ${SCRIPT} script)
# Inside a script element these would end it or open a comment; escaped they
# mean the same to JavaScript, where they only occur in strings.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "<!--" "<\\!--" script "${script}")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no ${marker} marker")
endif()
string(REPLACE "${marker}" "<script>\n${script}</script>" page "${page}")
file(WRITE ${PAGE} "${page}")
file(SIZE ${PAGE} size)
if(size GREATER BUDGET)
    message(FATAL_ERROR "${PAGE} has ${size} bytes, over the budget of ${BUDGET}")
endif()
