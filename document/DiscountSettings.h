#pragma once

#include "document/PercentValue.h"
#include "foundation/CMoney.h"

class ArchiveWrapper;

// The discount of a proposal: a fixed amount or a percentage of the sub-total.
struct DiscountSettings
{
    bool applied = false;
    bool fixedAmount = true;
    CMoney amount;
    PercentValue rate;

    DiscountSettings() = default;
    // A negative fraction is kept as 0; an amount out of range as 0.
    DiscountSettings(bool isApplied, bool isFixed, double fixedValue, float fraction, int decimals);

    void SetApplied(bool on) { applied = on; }
    void SetFixedAmount(bool on) { fixedAmount = on; }
    // Each parses what the user typed; false, and nothing changed, when the text is refused.
    bool SetAmountText(const CString& text);
    bool SetPercentText(const CString& text);

    // The discount of the base: nothing when not applied, else the amount or the percentage.
    CMoney GetAmount(const CMoney& base) const;
    CString GetDescription() const;
    CString GetValueText() const;

    // The stored block: version 1, the two flags, the amount, the rate.
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const DiscountSettings& other) const = default;
};
