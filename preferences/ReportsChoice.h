#pragma once

#include "platform/core/CString.h"

// The reports page's typed values.
namespace ReportsChoice
{
// The most diagrams listed per part: a text that is no number, or below 1, gives 1.
int MaxDiagramsFromText(const CString& text);
} // namespace ReportsChoice
