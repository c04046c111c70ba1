/*
 * Small helpers for lists of names, multi-line texts and numbers in text form.
 */
#include "foundation/StringUtilities.h"

#include "platform/core/NaturalCompare.h"
#include "platform/core/NumberConversion.h"

#include <algorithm>

CString MakeUniqueName(const std::vector<CString>& names, const CString& name)
{
    CString candidate = name;
    int number = 0;
    // Ends after at most one try more than there are names, since each candidate is different.
    // With "Box" and "box (1)" taken, "Box" becomes "Box (2)".
    for (;;)
    {
        const bool taken = std::any_of(names.begin(), names.end(), [&](const CString& entry) {
            return entry.CompareNoCase(candidate) == 0;
        });
        if (!taken)
            return candidate;
        ++number;
        // Built from the original name, so the suffixes do not pile up.
        candidate = name + FormatString(_T(" (%d)"), number);
    }
}

std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    const int length = text.GetLength();
    int start = 0;
    while (start < length)
    {
        // "a\n\nb\n" gives "a", an empty line and "b".
        const int lineFeed = text.Find(_T('\n'), start);
        if (lineFeed < 0)
        {
            lines.push_back(text.Mid(start));
            break;
        }
        lines.push_back(text.Mid(start, lineFeed - start));
        start = lineFeed + 1;
    }
    return lines;
}

CString JoinSortedLines(std::vector<CString>& names)
{
    // Sorts the caller's own list, which stays sorted afterwards.
    SortNames(names);
    CString joined;
    for (const CString& name : names)
    {
        joined += name;
        joined += _T('\n');
    }
    return joined;
}

void SortNames(std::vector<CString>& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return StrCmpLogicalW(a, b) < 0; });
    // Must follow the sort and be stable, or the logical order within both groups would be lost.
    // The empty check keeps name[0] from being read on an empty name.
    std::stable_partition(names.begin(), names.end(),
                          [](const CString& name) { return name.IsEmpty() || name[0] != _T('-'); });
}

CString IntToText(int value)
{
    return FormatString(_T("%d"), value);
}

int pk_detail::LeadingInt(const CString& text)
{
    return _wtoi(text);
}
