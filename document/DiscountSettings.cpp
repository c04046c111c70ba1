/*
 * Keeps a fixed amount and a percentage side by side, with one flag to choose between them and
 * another to switch the discount on. Switching the kind loses neither figure, and both are stored.
 * GetAmount is where the flags take effect; the description and value texts look only at the kind.
 */
#include "document/DiscountSettings.h"

#include "document/ProposalTextIds.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"

namespace
{
constexpr int BlockVersion = 1;
}

DiscountSettings::DiscountSettings(bool isApplied, bool isFixed, double fixedValue, float fraction,
                                   int decimals)
    : applied(isApplied), fixedAmount(isFixed), rate(fraction, decimals)
{
    // A value that CMoney refuses becomes zero, so the object starts with a usable amount.
    if (!amount.SetAmount(fixedValue))
        amount = CMoney::Zero;
}

// Changes only the amount; the choice between amount and percentage stays with SetFixedAmount.
bool DiscountSettings::SetAmountText(const CString& text)
{
    CMoney typed;
    if (!typed.Parse(text, CMoney::AllowZero))
        return false;
    amount = typed;
    return true;
}

bool DiscountSettings::SetPercentText(const CString& text)
{
    return rate.SetFromText(text);
}

CMoney DiscountSettings::GetAmount(const CMoney& base) const
{
    if (!applied)
        return CMoney::Zero;
    // A fixed amount ignores the base; 10% of a base of 200 gives 20.
    return fixedAmount ? amount : rate.Of(base);
}

CString DiscountSettings::GetDescription() const
{
    if (fixedAmount)
        return GetResourceText(ProposalTextIds::FixedAmount);
    CString text;
    text.FormatMessage(GetResourceText(ProposalTextIds::PercentOfAboveItems).GetString(),
                       rate.FormatText(true).GetString());
    return text;
}

CString DiscountSettings::GetValueText() const
{
    return fixedAmount ? amount.FormatText() : rate.FormatText(false);
}

void DiscountSettings::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ar.WriteInt(BlockVersion).WriteBool(applied).WriteBool(fixedAmount).WriteCurrency(amount);
    else
    {
        int version = 0;
        ar.ReadInt(version);
        // Only version 1 is read; unlike the contact block, an older version is refused too.
        if (version != BlockVersion)
            ThrowBadSchema(ar);
        ar.ReadBool(applied).ReadBool(fixedAmount).ReadCurrency(amount);
    }
    rate.Serialize(ar);
}
