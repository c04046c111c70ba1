/*
 * A percentage is held as a fraction together with the decimals to show, so typed text can be
 * displayed again with its precision. Text, money and archive code all work from this pair.
 */
#include "document/PercentValue.h"

#include "document/ParsePercentText.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CMoney.h"
#include "foundation/DecimalRatio.h"
#include "foundation/NumberFormat.h"

namespace
{
constexpr int BlockVersion = 0;
constexpr double PercentPerUnit = 100.0;
} // namespace

// A negative fraction is raised to 0, in line with the parser, which refuses negative text.
PercentValue::PercentValue(float value, int shownDecimals)
    : fraction(value < 0.0f ? 0.0f : value), decimals(shownDecimals)
{
}

bool PercentValue::SetFromText(const CString& text)
{
    // "7,5" gives 0.075 with 1 decimal; refused text changes neither field.
    return ParsePercentText(text, fraction, decimals);
}

CString PercentValue::FormatText(bool withSign) const
{
    const double percent = static_cast<double>(fraction) * PercentPerUnit;
    return withSign ? FormatPercent(percent, decimals) : FormatNumber(percent, decimals, false);
}

CMoney PercentValue::Of(const CMoney& amount) const
{
    DecimalRatio ratio;
    // A fraction with no decimal ratio yields an amount marked invalid, not a wrong figure.
    if (!DecimalRatio::FromFloat(fraction, ratio))
    {
        CMoney overflow;
        overflow.SetStatus(COleCurrency::invalid);
        return overflow;
    }
    return amount.MultiplyExactly(ratio);
}

void PercentValue::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BlockVersion).WriteFloat(fraction).WriteInt(decimals);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    // The version is checked before either field is read.
    if (version != BlockVersion)
        ThrowBadSchema(ar);
    ar.ReadFloat(fraction).ReadInt(decimals);
}
