/*
 * Reads the whole number at the start of a typed text and limits it at both ends.
 */
#include "preferences/ReportsChoice.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int ReportsChoice::MaxDiagramsFromText(const CString& text)
{
    constexpr int fewest = 1;
    const std::wstring value = CString(text).Trim().str();
    wchar_t* end = nullptr;
    // wcstoll leaves errno alone on success, so an old ERANGE would pass for an overflow.
    errno = 0;
    const long long number = std::wcstoll(value.c_str(), &end, 10);
    // Only the start has to be a number: "12abc" gives 12, "abc" gives 1.
    if (end == value.c_str())
        return fewest;
    if (errno == ERANGE || number > INT_MAX)
        return INT_MAX;
    return number < fewest ? fewest : static_cast<int>(number);
}
