/*
 * Formats numbers through the Windows locale formatter, using one program-wide record and pair of
 * separators guarded by a mutex. The values are loaded on first use or by LoadNumberFormats. Each
 * formatting call takes a snapshot under the lock and then works on that copy alone, so the slower
 * formatting runs outside the lock.
 */
#include "foundation/NumberFormat.h"

#include "foundation/SessionLog.h"
#include "platform/core/NumberConversion.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

namespace
{
constexpr int SeparatorSize = 50;

struct ProgramNumberFormat
{
    NUMBERFMTW record{};
    wchar_t decimalSep[SeparatorSize] = L".";
    wchar_t thousandSep[SeparatorSize] = L",";
};

std::mutex g_mutex;
bool g_loaded = false;
ProgramNumberFormat g_format;

CString LocaleText(LCTYPE type, int size)
{
    std::wstring buffer(static_cast<size_t>(size), L'\0');
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer.data(), size) == 0)
        return CString();
    return CString(buffer.c_str());
}

void CopySeparator(wchar_t (&target)[SeparatorSize], const CString& text)
{
    // wcsncpy adds no terminator when the text fills the count, so the last element is set by
    // hand.
    std::wcsncpy(target, text.GetString(), SeparatorSize - 1);
    target[SeparatorSize - 1] = L'\0';
}

// The caller must hold g_mutex, which is not recursive; locking again in here would be an error.
void LoadLocked()
{
    g_format.record = InitNumberFormat();
    CopySeparator(g_format.decimalSep, GetDecimalSeparator());
    CopySeparator(g_format.thousandSep, GetThousandSeparator());
    g_loaded = true;
}

// A private copy of the program-wide values, so formatting never reads them while they change.
ProgramNumberFormat Snapshot()
{
    std::lock_guard lock(g_mutex);
    if (!g_loaded)
        LoadLocked();
    ProgramNumberFormat copy = g_format;
    return copy;
}

CString FormatWith(ProgramNumberFormat& format, const wchar_t* value, int decimals, bool grouping,
                   int bufferSize, DWORD* error)
{
    // The stored record has null separator pointers. They are set here, on a local record, to the
    // texts inside the caller's own copy, which must therefore live until the call returns.
    NUMBERFMTW record = format.record;
    record.NumDigits = static_cast<UINT>(std::clamp(decimals, 0, 9));
    record.Grouping = grouping ? 3 : 0;
    record.lpDecimalSep = format.decimalSep;
    record.lpThousandSep = format.thousandSep;
    std::wstring buffer(static_cast<size_t>(bufferSize), L'\0');
    if (GetNumberFormatW(LOCALE_USER_DEFAULT, 0, value, &record, buffer.data(), bufferSize) == 0)
    {
        // Read at once, before another system call can replace the code.
        if (error)
            *error = GetLastError();
        return CString();
    }
    return CString(buffer.c_str());
}
} // namespace

CString GetDecimalSeparator()
{
    return LocaleText(LOCALE_SDECIMAL, SeparatorSize);
}

CString GetThousandSeparator()
{
    return LocaleText(LOCALE_STHOUSAND, SeparatorSize);
}

NUMBERFMTW InitNumberFormat()
{
    NUMBERFMTW record{};
    // A failed locale query gives an empty text, which _wtoi turns into 0, and the clamp keeps the
    // result in the range the formatter accepts.
    record.NumDigits = static_cast<UINT>(std::clamp(_wtoi(LocaleText(LOCALE_IDIGITS, SeparatorSize)), 0, 9));
    record.LeadingZero = 1;
    record.Grouping = 3;
    record.lpDecimalSep = nullptr;
    record.lpThousandSep = nullptr;
    record.NegativeOrder =
        static_cast<UINT>(std::clamp(_wtoi(LocaleText(LOCALE_INEGNUMBER, SeparatorSize)), 0, 4));
    return record;
}

void LoadNumberFormats()
{
    std::lock_guard lock(g_mutex);
    LoadLocked();
}

void FillNumberFormat(NUMBERFMTW& format)
{
    std::lock_guard lock(g_mutex);
    if (!g_loaded)
        LoadLocked();
    format = g_format.record;
    format.lpDecimalSep = g_format.decimalSep;
    format.lpThousandSep = g_format.thousandSep;
}

CString FormatNumber(double x, int decimals, bool grouping)
{
    // GetNumberFormatW takes plain digits with a dot as the decimal point, whatever the locale.
    // With two decimals, grouping and the separators "." and ",", "1234.500000" becomes
    // "1,234.50".
    const std::wstring fixed = FormatFixed(x, 6);
    ProgramNumberFormat format = Snapshot();
    DWORD error = 0;
    CString text = FormatWith(format, fixed.c_str(), decimals, grouping, 50, &error);
    // A formatted number has at least one digit, so an empty text can only mean failure.
    if (text.IsEmpty())
    {
        CString line;
        line.Format(L"::GetNumberFormat failed with code %d and input %s", static_cast<int>(error),
                    fixed.c_str());
        SessionLog::Instance().Log(3, line);
    }
    return text;
}

CString FormatInteger(int64_t n)
{
    CString value;
    // Printed as an integer, not passed through a double, so large values beyond 2^53 keep all
    // their digits.
    value.Format(L"%lld", static_cast<long long>(n));
    ProgramNumberFormat format = Snapshot();
    return FormatWith(format, value, 0, true, 100, nullptr);
}

CString FormatPercent(double x, int decimals)
{
    return FormatNumber(x, decimals, false) + L"%";
}

CString FormatOptionalNumber(std::optional<int64_t> n)
{
    return n ? FormatInteger(*n) : MissingValueText();
}

const CString& MissingValueText()
{
    static const CString text(L"*");
    return text;
}
