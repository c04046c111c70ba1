#pragma once

#include "platform/core/CString.h"

#include <utility>
#include <vector>

// A known import format as the file dialogs list it: its name and its file extension
// (without the dot).
struct ImportFormatListEntry
{
    CString name;
    CString extension;
};

// "; *." and the extension of each format, in order, all joined: "; *.csv; *.txt".
CString ImportFilterPatterns(const std::vector<ImportFormatListEntry>& formats);

// The (name, extension) pair of each format, in order.
std::vector<std::pair<CString, CString>> ImportFormatPairs(const std::vector<ImportFormatListEntry>& formats);
