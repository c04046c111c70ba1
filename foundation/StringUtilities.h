#pragma once

#include "platform/core/CString.h"

#include <vector>

// The name itself when no entry equals it ignoring case, else the name
// followed by " (1)", " (2)" ... : the first such candidate that is free.
CString MakeUniqueName(const std::vector<CString>& names, const CString& name);

// The text cut at every line feed; the text after the last line feed is an
// element only when it is not empty.
std::vector<CString> SplitLines(const CString& text);

// SortNames on the list, then each element followed by a line feed.
CString JoinSortedLines(std::vector<CString>& names);

// Logical order (case ignored, digit runs by value), then every name that
// starts with "-" behind all others, each group keeping its order.
void SortNames(std::vector<CString>& names);

CString IntToText(int value);

// The window's text read as an integer (leading number, 0 when none).
template <class Window>
int GetWindowInt(const Window& window);

// Adds every element, in order, to the end of the combo box's list.
template <class ComboBox>
void FillComboBox(const std::vector<CString>& items, ComboBox& comboBox)
{
    for (const CString& item : items)
        comboBox.AddString(item);
}

namespace pk_detail
{
int LeadingInt(const CString& text);
}

template <class Window>
int GetWindowInt(const Window& window)
{
    CString text;
    window.GetWindowText(text);
    return pk_detail::LeadingInt(text);
}
