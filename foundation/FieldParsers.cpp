/*
 * Parses typed text into a local value first and stores it only after the checks, so a rejected
 * entry leaves the caller's value alone. The shorter variants pass on to the fuller ones with a
 * fixed limit.
 */
#include "foundation/FieldParsers.h"

#include "foundation/CDimension.h"
#include "foundation/CMoney.h"
#include "platform/core/NumberConversion.h"

#include <climits>
#include <cmath>

int ParseIntField(const CString& text, int& out, int max, bool allowNegative)
{
    // Read as 64 bits so that 3000000000 is rejected rather than wrapped by the cast.
    const long long n = _wtoi64(text);
    if ((!allowNegative && n < 0) || n > max || n < INT_MIN)
        return 1;
    out = static_cast<int>(n);
    return 0;
}

int ParseDoubleField(const CString& text, double& out, const double& max, bool allowNegative)
{
    CString copy = text;
    // Replace returns the count: "1,5" becomes 1.5, while "1,2,3" has two commas and is invalid.
    const int commas = copy.Replace(_T(','), _T('.'));
    const double x = _wtof(copy);
    if (commas > 1 || !std::isfinite(x) || (!allowNegative && x < 0) || x > max)
        return 1;
    out = x;
    return 0;
}

int ParseDoubleFieldNoMax(const CString& text, double& out, bool allowNegative)
{
    // There is a limit after all, the largest signed 32-bit number.
    return ParseDoubleField(text, out, 2147483647.0, allowNegative);
}

int ParseDimensionFieldMax(const CString& text, CDimension& value, bool allowZero, const double& maxInches,
                           bool allowNegative)
{
    const CDimension parsed = CDimension::Parse(text, allowZero, allowNegative);
    if (!parsed.IsValid() || parsed.GetInches() > maxInches)
        return 1;
    if (parsed.IsEqual(value))
        return 2;
    value = parsed;
    return 0;
}

int ParseDimensionField(const CString& text, CDimension& value, bool allowZero, bool allowNegative)
{
    return ParseDimensionFieldMax(text, value, allowZero, CDimension::MaxInches, allowNegative);
}

int ParseMoneyField(const CString& text, CMoney& value, int flags)
{
    CMoney parsed;
    if (!parsed.Parse(text, flags & ~CMoney::AcceptUnreadable))
    {
        CMoney probe;
        // A second, looser parse tells unreadable text from an amount the flags forbid: a refused
        // "-5" still reads here and gives 1 even under AcceptUnreadable.
        const bool readable = probe.Parse(text, CMoney::AllowZero | CMoney::AllowNegative);
        return (!readable && (flags & CMoney::AcceptUnreadable)) ? 2 : 1;
    }
    if (parsed.m_status == value.m_status && parsed.m_cur.int64 == value.m_cur.int64)
        return 2;
    value = parsed;
    return 0;
}
