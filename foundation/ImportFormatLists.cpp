/*
 * Turns the list of known import formats into what file dialogs take, keeping the list's order and
 * any duplicates.
 */
#include "foundation/ImportFormatLists.h"

CString ImportFilterPatterns(const std::vector<ImportFormatListEntry>& formats)
{
    CString patterns;
    // Each pattern brings its own leading separator, so the result continues an earlier pattern.
    for (const ImportFormatListEntry& format : formats)
        patterns += CString(L"; *.") + format.extension;
    return patterns;
}

std::vector<std::pair<CString, CString>> ImportFormatPairs(const std::vector<ImportFormatListEntry>& formats)
{
    std::vector<std::pair<CString, CString>> pairs;
    pairs.reserve(formats.size());
    for (const ImportFormatListEntry& format : formats)
        pairs.emplace_back(format.name, format.extension);
    return pairs;
}
