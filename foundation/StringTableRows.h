#pragma once

#include <cstddef>

namespace pk_strings
{

// One entry of the program's string table as it is compiled in: UTF-8, with
// line feeds, tabs and backslashes still written as \n, \t and \\.
struct StringTableRow
{
    int id;
    const char* text;
};

extern const StringTableRow kStringTableRows[];
extern const std::size_t kStringTableRowCount;

} // namespace pk_strings
