#include "foundation/ColumnLetterTable.h"

#include <stdexcept>
#include <string>

namespace
{
constexpr int LetterCount = 26;
constexpr int LastLetteredIndex = 18278;
}

namespace ColumnLetterTable
{
CString GetName(int index)
{
    if (index < 0)
        throw std::invalid_argument("negative column index");
    if (index > LastLetteredIndex)
        return CString(std::to_wstring(index).c_str());
    // Letters without a zero digit: every index has its own name, so no two names repeat.
    std::wstring name;
    for (int rest = index; rest > 0; rest = (rest - 1) / LetterCount)
        name.insert(name.begin(), static_cast<wchar_t>(L'A' + (rest - 1) % LetterCount));
    return CString(name.c_str());
}
}
