/*
 * Holds the rules for charging one indirect cost: the setters turn typed text into a basis,
 * Compute turns the basis into an amount, and the text methods describe it. The type decides which
 * of value and rate counts; the other one keeps its last content. The amount is a cache, and
 * amountValid says whether it belongs to the current basis. A percentage or hourly basis therefore
 * needs Compute after each change before GetAmount is of use.
 */
#include "document/CostBasis.h"

#include "document/ProposalSettings.h"
#include "document/ProposalTextIds.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/DecimalRatio.h"
#include "foundation/ResourceText.h"

namespace
{
constexpr int BlockVersion = 0;

// True for the types whose amount is known without the project's bills, so the cache is valid from
// the start.
bool HasFixedAmount(int type)
{
    return type == FixedAmount || type == ToBeDetermined;
}
} // namespace

CostBasis::CostBasis(int basisType) : type(basisType), amountValid(HasFixedAmount(basisType)) {}

CostBasis::CostBasis(int basisType, const CMoney& basisValue, const PercentValue& basisRate)
    : type(basisType), value(basisValue), rate(basisRate), amountValid(HasFixedAmount(basisType))
{
    // Other types leave the amount at its default; percentages and hourly rates get theirs from
    // Compute.
    if (type == FixedAmount)
        amount = value;
}

// Returns the cache without looking at amountValid, so the caller must have run Compute for a
// percentage or hourly basis.
CMoney CostBasis::GetAmount() const
{
    return type == ToBeDetermined ? CMoney::Zero : amount;
}

double CostBasis::GetValue() const
{
    switch (type)
    {
    case FixedAmount:
    case LaborHoursTimesRate:
        return value.GetAmount();
    case PercentOfLabor:
    case PercentOfMaterialsAndLabor:
    case PercentOfAboveItems:
        return rate.fraction;
    default:
        return 0.0;
    }
}

// Parses into a local first, so refused text leaves the old basis whole. Zero is accepted. The
// amount equals the typed value, so the cache is valid at once.
bool CostBasis::SetFixedAmount(const CString& text)
{
    CMoney typed;
    if (!typed.Parse(text, CMoney::AllowZero))
        return false;
    type = FixedAmount;
    value = typed;
    amount = value;
    amountValid = true;
    return true;
}

bool CostBasis::SetHourlyRate(const CString& text)
{
    CMoney typed;
    if (!typed.Parse(text, CMoney::AllowZero))
        return false;
    type = LaborHoursTimesRate;
    value = typed;
    // The amount depends on labor hours, which only Compute can get from the settings; until then
    // the cache holds the previous basis's figure.
    amountValid = false;
    return true;
}

bool CostBasis::SetPercent(int basisType, const CString& text)
{
    // Starts from a copy of the current rate, so a failed parse cannot leave the member half
    // changed, and the type moves only together with a good rate.
    PercentValue typed = rate;
    if (!typed.SetFromText(text))
        return false;
    type = basisType;
    rate = typed;
    amountValid = false;
    return true;
}

bool CostBasis::SetPercentOfLabor(const CString& text)
{
    return SetPercent(PercentOfLabor, text);
}

bool CostBasis::SetPercentOfMaterialsAndLabor(const CString& text)
{
    return SetPercent(PercentOfMaterialsAndLabor, text);
}

bool CostBasis::SetPercentOfAboveItems(const CString& text)
{
    return SetPercent(PercentOfAboveItems, text);
}

void CostBasis::SetToBeDetermined()
{
    // Value and rate stay as they were; only the type and the cached amount change.
    type = ToBeDetermined;
    amount = CMoney::Zero;
    amountValid = true;
}

CMoney CostBasis::Compute(const ProposalSettings& settings, const CMoney& aboveItems)
{
    constexpr bool AsPrice = true;
    constexpr int Whole = 0;
    switch (type)
    {
    case PercentOfLabor:
        amount = rate.Of(settings.GetLaborAmount(AsPrice, Whole));
        break;
    case PercentOfMaterialsAndLabor:
        amount =
            rate.Of(settings.GetLaborAmount(AsPrice, Whole) + settings.GetMaterialsAmount(AsPrice, Whole));
        break;
    case PercentOfAboveItems:
        // The widest base: with labor 1000, materials 500 and earlier costs of 100, the rate is
        // taken of 1600, where the case above would use 1500. Costs must be computed in order, so
        // that aboveItems is complete.
        amount = rate.Of(settings.GetLaborAmount(AsPrice, Whole) +
                         settings.GetMaterialsAmount(AsPrice, Whole) + aboveItems);
        break;
    case LaborHoursTimesRate:
    {
        DecimalRatio hours;
        // Hours that do not convert give the amount an invalid status, so the caller sees the
        // failure instead of an amount left from an earlier computation.
        if (DecimalRatio::FromDouble(settings.GetLaborHours(), hours))
            amount = value.MultiplyExactly(hours);
        else
            amount.SetStatus(COleCurrency::invalid);
        break;
    }
    default:
        break; // a fixed amount, or zero
    }
    amountValid = true;
    return amount;
}

CString CostBasis::GetDescription(bool proposalLanguage) const
{
    CString text;
    switch (type)
    {
    case FixedAmount:
        return ProposalOrPlainText(ProposalTextIds::FixedAmount, proposalLanguage);
    case PercentOfLabor:
    case PercentOfMaterialsAndLabor:
    case PercentOfAboveItems:
    {
        const int pattern = type == PercentOfLabor               ? ProposalTextIds::PercentOfLabor
                            : type == PercentOfMaterialsAndLabor ? ProposalTextIds::PercentOfMaterialsAndLabor
                                                                 : ProposalTextIds::PercentOfAboveItems;
        text.FormatMessage(ProposalOrPlainText(pattern, proposalLanguage).GetString(),
                           rate.FormatText(true).GetString());
        return text;
    }
    case LaborHoursTimesRate:
        text.FormatMessage(
            ProposalOrPlainText(ProposalTextIds::LaborHoursTimesRate, proposalLanguage).GetString(),
            value.FormatText().GetString());
        return text;
    case ToBeDetermined:
        return ProposalOrPlainText(ProposalTextIds::ToBeDetermined, proposalLanguage);
    default:
        return text;
    }
}

CString CostBasis::GetValueText() const
{
    switch (type)
    {
    case FixedAmount:
    case LaborHoursTimesRate:
        return value.FormatText();
    case PercentOfLabor:
    case PercentOfMaterialsAndLabor:
    case PercentOfAboveItems:
        return rate.FormatText(false);
    case ToBeDetermined:
        return GetResourceText(ProposalTextIds::ToBeDeterminedShort);
    default:
        return CString();
    }
}

void CostBasis::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BlockVersion).WriteUnsigned(static_cast<unsigned>(type));
        ar.WriteCurrency(value).WriteCurrency(amount).WriteBool(amountValid);
    }
    else
    {
        int version = 0;
        ar.ReadInt(version);
        if (version != BlockVersion)
            ThrowBadSchema(ar);
        unsigned stored = 0;
        ar.ReadUnsigned(stored);
        type = static_cast<int>(stored);
        ar.ReadCurrency(value).ReadCurrency(amount).ReadBool(amountValid);
    }
    // The rate ends the block in both directions, so it is handled once, after the branches. It is
    // stored for fixed and hourly bases too.
    rate.Serialize(ar);
}

// Compares both value and rate whatever the type, so two fixed amounts that differ only in an
// unused percentage count as different. Decimals count because they belong to the rate the user
// entered.
bool CostBasis::operator!=(const CostBasis& other) const
{
    return type != other.type || value != other.value || rate.fraction != other.rate.fraction ||
           rate.decimals != other.rate.decimals;
}
