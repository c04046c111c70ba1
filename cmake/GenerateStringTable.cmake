# Turns the string table (a header line, then "id<TAB>text" per line, with \n, \t
# and \\ written as escapes) into a C++ source holding one row per id.
# Usage: cmake -DINPUT=<strings.tsv> -DOUTPUT=<file.cpp> -P GenerateStringTable.cmake

if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "GenerateStringTable: INPUT and OUTPUT are required")
endif()

file(READ "${INPUT}" content)
string(REPLACE "\r" "" content "${content}")
# Drop the header line.
string(REGEX REPLACE "^id\t[^\n]*\n" "" content "${content}")
string(FIND "${content}" ")pk\"" marker)
if(NOT marker EQUAL -1)
  message(FATAL_ERROR "GenerateStringTable: a text holds the literal's end marker")
endif()
# Every remaining line must be a row: a number, a tab, the text.
string(REGEX REPLACE "\n([0-9]+)\t([^\t\n]*)" "\n    {\\1, R\"pk(\\2)pk\"}," rows "\n${content}")
string(REGEX REPLACE "\n[ \t]*\n" "\n" rows "${rows}")
string(REGEX MATCH "\n[^ \n][^\n]*" stray "${rows}")
if(stray)
  message(FATAL_ERROR "GenerateStringTable: line not in the form id<TAB>text:${stray}")
endif()

set(text "// Generated at build time from foundation/resources/strings.tsv. Do not edit.\n")
string(APPEND text "#include \"foundation/StringTableRows.h\"\n\n")
string(APPEND text "namespace pk_strings {\n\n")
string(APPEND text "const StringTableRow kStringTableRows[] = {${rows}\n};\n\n")
string(APPEND text "const std::size_t kStringTableRowCount = sizeof(kStringTableRows) / sizeof(kStringTableRows[0]);\n\n")
string(APPEND text "} // namespace pk_strings\n")

# Rewrite only when the content changed, so an unchanged table rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
