/*
 * Moves proposal settings between the user's preferences and the record. LoadDefaults fills the
 * record, wholly or for one scope, and the constructor runs it for everything, so a new record
 * starts from the user's defaults. ToDefaults goes the other way and gathers the values into a
 * plain struct without writing any preference itself. What belongs to a single project, such as
 * the customer, the description and the typed date, takes no part in either direction.
 */
#include "document/ProposalSettings.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ProposalDefaults.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace
{
// The last resort when neither the proposal language nor the regional one is set.
constexpr const wchar_t* FallbackLanguage = L"English";

// The preference ids of one cost basis, so that BasisFromPrefs can serve all four costs.
struct CostBasisPrefs
{
    int type;
    int rate;
    int decimals; // 0: the basis keeps no decimals of its own
};

constexpr CostBasisPrefs OverheadPrefs{PrefId::ProposalOverheadBasisType, PrefId::ProposalOverheadBasisRate,
                                       PrefId::ProposalOverheadRateDecimals};
constexpr CostBasisPrefs ContingencyPrefs{PrefId::ProposalContingencyBasisType,
                                          PrefId::ProposalContingencyBasisRate,
                                          PrefId::ProposalContingencyRateDecimals};
constexpr CostBasisPrefs ProfitPrefs{PrefId::ProposalProfitBasisType, PrefId::ProposalProfitBasisRate,
                                     PrefId::ProposalProfitRateDecimals};
constexpr CostBasisPrefs ShippingPrefs{PrefId::ProposalShippingBasisType, PrefId::ProposalShippingBasisRate,
                                       0};

// One stored number is the amount of a fixed or hourly basis and the fraction of a percentage.
CostBasis BasisFromPrefs(UserPrefsBase& prefs, const CostBasisPrefs& ids)
{
    // Negative numbers become zero. The number is then kept in both readings, and the type decides
    // which one counts: a stored 0.25 gives a value of 0.25 and a fraction of 0.25.
    const double stored = std::max(0.0, prefs.GetDouble(ids.rate));
    CMoney value;
    // A number that SetAmount refuses leaves a zero amount, while the fraction still takes the
    // stored number.
    if (!value.SetAmount(stored))
        value = CMoney::Zero;
    const int decimals = ids.decimals ? prefs.GetInt(ids.decimals) : 0;
    return CostBasis(prefs.GetInt(ids.type), value, PercentValue(static_cast<float>(stored), decimals));
}

PercentValue RateFromPrefs(UserPrefsBase& prefs, int rateId, int decimalsId)
{
    return PercentValue(static_cast<float>(prefs.GetDouble(rateId)), prefs.GetInt(decimalsId));
}

ProposalCostBasisDefaults BasisDefaults(const CostBasis& basis)
{
    // Filled by position, so the order must match the members of ProposalCostBasisDefaults.
    return {basis.GetType(), basis.GetValue(), basis.GetDecimals()};
}
} // namespace

ProposalSettings::ProposalSettings()
{
    // Without a preferences store the record keeps the initial values given in the class.
    LoadDefaults(AllDefaults);
}

void ProposalSettings::LoadDefaults(int scope)
{
    UserPrefsBase* store = UserPrefsBase::GetInstance();
    if (!store || scope == NoDefaults)
        return;
    UserPrefsBase& prefs = *store;
    // Scopes are plain values, not bits: GeneralDefaults is 3, yet it does not include
    // PricingDefaults, which is 2. They must be compared for equality, and an unknown scope loads
    // nothing.
    if (scope == AllDefaults || scope == GeneralDefaults)
    {
        allowChangesIfLocked = prefs.GetBool(PrefId::ProposalAllowCoChangeIfLocked);
        useCurrentDate = prefs.GetBool(PrefId::ProposalCurrentDate);
        terms = prefs.GetString(PrefId::ProposalTerms);
        // The proposal's own language comes first, then the regional one, then the fallback, so
        // the language is not left empty.
        language = prefs.GetString(PrefId::ProposalLanguage);
        if (language.IsEmpty())
            language = prefs.GetString(PrefId::RegionalLanguage);
        if (language.IsEmpty())
            language = FallbackLanguage;
        // Only a period can serve as a default. When validity is a date, the text already in the
        // record stays.
        validityIsPeriod = prefs.GetBool(PrefId::ProposalIsValidTimePeriod);
        if (validityIsPeriod)
            validity = prefs.GetString(PrefId::ProposalValidUntilPeriod);
        includeSignature = prefs.GetBool(PrefId::ProposalIncludeSignature);
        company.name = prefs.GetString(PrefId::ProposalCompanyName);
        company.contact = prefs.GetString(PrefId::ProposalPreparedBy);
        company.address = prefs.GetString(PrefId::ProposalCompanyAddress);
        company.city = prefs.GetString(PrefId::ProposalCompanyCity);
        company.state = prefs.GetString(PrefId::ProposalCompanyState);
        company.zip = prefs.GetString(PrefId::ProposalCompanyZip);
        company.country = prefs.GetString(PrefId::ProposalCompanyCountry);
        company.phone = prefs.GetString(PrefId::ProposalCompanyPhone);
        company.fax = prefs.GetString(PrefId::ProposalCompanyFax);
        company.email = prefs.GetString(PrefId::ProposalCompanyEmail);
        logoFile = prefs.GetString(PrefId::ProposalCompanyLogo);
        // Clamped while still signed: -1 becomes 0 and 7 becomes 2. Cast first, -1 would turn into
        // a huge unsigned number and end up at the wrong end of the range.
        detailLevel = static_cast<std::uint32_t>(std::clamp(prefs.GetInt(PrefId::ProposalDetailLevel),
                                                            static_cast<int>(DetailedPrices),
                                                            static_cast<int>(ProjectSubTotal)));
    }
    if (scope == AllDefaults || scope == PricingDefaults)
    {
        allowPricingChangesIfLocked = prefs.GetBool(PrefId::ProposalAllowPrChangeIfLocked);
        includeMarkups = prefs.GetBool(PrefId::ProposalIncludeMarkups);
        includeOverhead = prefs.GetBool(PrefId::ProposalIncludeOverhead);
        includeContingency = prefs.GetBool(PrefId::ProposalIncludeContingency);
        includeProfit = prefs.GetBool(PrefId::ProposalIncludeProfit);
        // The project file does not store this flag, so the preference is what sets it for a
        // record that is read from a file.
        includeShipping = prefs.GetBool(PrefId::ProposalIncludeShipping);
        // The new bases are built from type, value and rate alone. RecalculateIndirectCosts has to
        // run afterwards to give them amounts that fit the project's bills.
        overhead = BasisFromPrefs(prefs, OverheadPrefs);
        contingency = BasisFromPrefs(prefs, ContingencyPrefs);
        profit = BasisFromPrefs(prefs, ProfitPrefs);
        shipping = BasisFromPrefs(prefs, ShippingPrefs);
        shippingTaxable1 = prefs.GetBool(PrefId::ProposalShippingTaxable1);
        shippingTaxable2 = prefs.GetBool(PrefId::ProposalShippingTaxable2);
        includeTax1 = prefs.GetBool(PrefId::ProposalIncludeTax1);
        tax1Name = prefs.GetString(PrefId::ProposalTax1Name);
        tax1Rate = RateFromPrefs(prefs, PrefId::ProposalTax1Rate, PrefId::ProposalTax1RateDecimals);
        includeTax2 = prefs.GetBool(PrefId::ProposalIncludeTax2);
        tax2Name = prefs.GetString(PrefId::ProposalTax2Name);
        tax2Rate = RateFromPrefs(prefs, PrefId::ProposalTax2Rate, PrefId::ProposalTax2RateDecimals);
        tax2OnTax1 = prefs.GetBool(PrefId::ProposalTax2OnTax1);
        tax1OnIndirect = prefs.GetBool(PrefId::ProposalTax1OnIndirect);
        tax2OnIndirect = prefs.GetBool(PrefId::ProposalTax2OnIndirect);
        // Both the fixed amount and the percentage are loaded, whichever is in force, so the other
        // one is at hand when the user switches.
        discount = DiscountSettings(prefs.GetBool(PrefId::ProposalApplyDiscount),
                                    prefs.GetBool(PrefId::ProposalIsDiscountFixed),
                                    prefs.GetDouble(PrefId::ProposalDiscountAmt),
                                    static_cast<float>(prefs.GetDouble(PrefId::ProposalDiscountPct)),
                                    prefs.GetInt(PrefId::ProposalDiscountPctDecimals));
    }
}

// Copies general and pricing fields alike; picking a scope is left to whoever saves the result.
ProposalDefaults ProposalSettings::ToDefaults() const
{
    ProposalDefaults d;
    d.language = language;
    d.useCurrentDate = useCurrentDate;
    d.terms = terms;
    d.validityIsPeriod = validityIsPeriod;
    // Copied even when it is a date; validityIsPeriod goes with it to tell the two apart.
    d.validity = validity;
    d.allowChangesIfLocked = allowChangesIfLocked;
    // Back to the signed type that the preferences hold; LoadDefaults clamps it again on the way
    // in.
    d.detailLevel = static_cast<int>(detailLevel);
    d.includeSignature = includeSignature;
    d.companyName = company.name;
    d.preparedBy = company.contact;
    d.companyAddress = company.address;
    d.companyCity = company.city;
    d.companyState = company.state;
    d.companyZip = company.zip;
    d.companyCountry = company.country;
    d.companyPhone = company.phone;
    d.companyFax = company.fax;
    d.companyEmail = company.email;
    d.logoFile = logoFile;
    d.allowPricingChangesIfLocked = allowPricingChangesIfLocked;
    d.includeMarkups = includeMarkups;
    d.includeOverhead = includeOverhead;
    d.includeContingency = includeContingency;
    d.includeProfit = includeProfit;
    d.includeShipping = includeShipping;
    // Only type, value and decimals go out. The amounts worked out for this project stay behind,
    // as they depend on its bills.
    d.overhead = BasisDefaults(overhead);
    d.contingency = BasisDefaults(contingency);
    d.profit = BasisDefaults(profit);
    d.shipping = BasisDefaults(shipping);
    d.shippingTaxable1 = shippingTaxable1;
    d.shippingTaxable2 = shippingTaxable2;
    d.includeTax1 = includeTax1;
    d.tax1Name = tax1Name;
    // The rate is split into fraction and decimals, the two numbers from which RateFromPrefs
    // builds it again.
    d.tax1Rate = tax1Rate.fraction;
    d.tax1Decimals = tax1Rate.decimals;
    d.includeTax2 = includeTax2;
    d.tax2Name = tax2Name;
    d.tax2Rate = tax2Rate.fraction;
    d.tax2Decimals = tax2Rate.decimals;
    d.tax2OnTax1 = tax2OnTax1;
    d.tax1OnIndirect = tax1OnIndirect;
    d.tax2OnIndirect = tax2OnIndirect;
    d.discountApplied = discount.applied;
    d.discountFixed = discount.fixedAmount;
    // The fixed amount goes out as a plain number, the form in which LoadDefaults reads it, and
    // the percentage goes along even when it is not in force.
    d.discountAmount = discount.amount.GetAmount();
    d.discountPercent = discount.rate.fraction;
    d.discountDecimals = discount.rate.decimals;
    return d;
}
