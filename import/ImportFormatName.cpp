/*
 * Decides whether a name can serve as a single file name, by length, characters and ends.
 */
#include "import/ImportFormatName.h"

namespace
{
constexpr int MaxNameLength = 200;
} // namespace

bool IsUsableImportFormatName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > MaxNameLength || name == L"." || name == L"..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
    {
        const wchar_t ch = name[i];
        // wcschr would also find the terminating zero, but the control-character test catches that
        // first.
        if (ch < 0x20 || ch == 0x7F || wcschr(L"\\/:*?\"<>|", ch))
            return false;
    }
    const wchar_t last = name[name.GetLength() - 1];
    return last != L' ' && last != L'.' && name[0] != L' ';
}
