#pragma once

#include "document/PercentValue.h"
#include "foundation/CMoney.h"

class ArchiveWrapper;
class ProposalSettings;

// How one indirect cost of a proposal (overhead, contingency, profit, shipping) is charged.
enum CostBasisType : int
{
    FixedAmount = 0,
    PercentOfLabor = 1,
    PercentOfMaterialsAndLabor = 2,
    PercentOfAboveItems = 3,
    LaborHoursTimesRate = 4,
    ToBeDetermined = 5,
};

// One indirect cost: its basis, the amount or hourly rate, the percentage, and the amount last
// computed from the project's bills.
struct CostBasis
{
    int type = FixedAmount;
    CMoney value;
    PercentValue rate;
    CMoney amount;
    bool amountValid = true;

    CostBasis() = default;
    // Zero values; only a fixed or to-be-determined basis has a valid amount.
    explicit CostBasis(int basisType);
    CostBasis(int basisType, const CMoney& basisValue, const PercentValue& basisRate);

    int GetType() const { return type; }
    int GetDecimals() const { return rate.decimals; }
    float GetRateFraction() const { return rate.fraction; }
    // The cached amount; a to-be-determined cost is 0.
    CMoney GetAmount() const;
    // The number saved as the default: the amount or rate as a decimal for a fixed or hourly
    // basis, the fraction for a percentage.
    double GetValue() const;

    // Each parses what the user typed; false, and nothing changed, when the text is refused.
    bool SetFixedAmount(const CString& text);
    bool SetHourlyRate(const CString& text);
    bool SetPercentOfLabor(const CString& text);
    bool SetPercentOfMaterialsAndLabor(const CString& text);
    bool SetPercentOfAboveItems(const CString& text);
    void SetToBeDetermined();

    // Computes, caches and returns the amount from the settings' bills; aboveItems is what the
    // costs before this one came to.
    CMoney Compute(const ProposalSettings& settings, const CMoney& aboveItems);
    // "10% of labor price" and the like, in the proposal's language when asked.
    CString GetDescription(bool proposalLanguage) const;
    // What an edit box shows: the money, the rate without its sign, or "TBD".
    CString GetValueText() const;

    // The stored block: version 0, type, value, cached amount and its flag, the rate.
    void Serialize(ArchiveWrapper& ar);

    // The cached amount is not part of the basis.
    bool operator!=(const CostBasis& other) const;
    bool operator==(const CostBasis& other) const { return !(*this != other); }

private:
    bool SetPercent(int basisType, const CString& text);
};
