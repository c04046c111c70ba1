#pragma once

#include "platform/core/CString.h"

class ArchiveWrapper;
class CMoney;

// A percentage as a fraction of one (0.075 for 7.5 %) with the number of decimals it is shown with.
struct PercentValue
{
    float fraction = 0.0f;
    int decimals = 0;

    PercentValue() = default;
    // A negative fraction is kept as 0.
    PercentValue(float value, int shownDecimals);

    // From what the user typed; false, and nothing changed, when the text is refused.
    bool SetFromText(const CString& text);
    // "7.5%" with the sign, "7.5" without.
    CString FormatText(bool withSign) const;
    // The amount times this percentage, truncated toward zero to 1/10000, taking the fraction as
    // the decimal it was typed as.
    CMoney Of(const CMoney& amount) const;

    // The stored block: version 0, the fraction, the decimals. A read fraction is kept as read.
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const PercentValue& other) const = default;
};
