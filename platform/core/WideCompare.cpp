/*
 * Hands the comparison of two wide texts to CString's CollateNoCase.
 */
#include "platform/core/WideCompare.h"

#include "platform/core/CString.h"

int _wcsicoll(const wchar_t* a, const wchar_t* b)
{
    return CString(a).CollateNoCase(b);
}
