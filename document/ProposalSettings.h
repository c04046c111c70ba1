#pragma once

#include "document/ContactInfo.h"
#include "document/CostBasis.h"
#include "document/DiscountSettings.h"
#include "document/PercentValue.h"
#include "foundation/CMoney.h"
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>

class ArchiveWrapper;
class CostPriceDTO;
class IDoc;
struct ProposalDefaults;

// What shapes a project's price proposal: its texts, the customer and the company, the indirect
// costs, the discount and the taxes. The document owns one and stores it in the project file;
// every editor changes a copy and hands it to CProposalEdit. A copy keeps the document it was
// copied from, whose bills its amounts are worked out from.
class ProposalSettings
{
public:
    static constexpr int Version = 2;

    // Which part of the defaults LoadDefaults reads and CProposalEdit saves.
    enum DefaultsScope : int
    {
        NoDefaults = 0,
        AllDefaults = 1,
        PricingDefaults = 2,
        GeneralDefaults = 3,
    };

    enum DetailLevel : std::uint32_t
    {
        DetailedPrices = 0,
        MaterialsSubTotals = 1,
        ProjectSubTotal = 2,
    };

    // The defaults of every field from the preferences.
    ProposalSettings();
    ProposalSettings(const ProposalSettings&) = default;
    ProposalSettings& operator=(const ProposalSettings&) = default;
    virtual ~ProposalSettings() = default;

    // Reads the preferences of the scope into the record; texts the preferences do not hold, and
    // fields outside the scope, keep their values.
    void LoadDefaults(int scope);
    // The record as the preferences keep its defaults.
    ProposalDefaults ToDefaults() const;

    // Writes version 2; reads versions 0 to 2. Shipping's on/off and the document are not stored.
    virtual void Serialize(ArchiveWrapper& ar);

    void SetDocument(IDoc* doc) { document = doc; }
    IDoc* GetDocument() const { return document; }
    void SetLanguage(const CString& name) { language = name; }
    const CString& GetLanguage() const { return language; }
    const CostBasis& GetOverhead() const { return overhead; }
    const CostBasis& GetContingency() const { return contingency; }
    const CostBasis& GetProfit() const { return profit; }
    bool IncludeOverhead() const { return includeOverhead; }
    bool IncludeContingency() const { return includeContingency; }
    bool IncludeProfit() const { return includeProfit; }
    bool IncludeShipping() const { return includeShipping; }
    bool IsValidityPeriod() const { return validityIsPeriod; }
    const CString& GetProposalDate() const { return proposalDate; }

    // Amounts. asPrice picks the price (else the cost); part 0 is the whole total, 1 and 2 the
    // share taxable by tax 1 or tax 2; another part is zero. Without a document or its bills
    // every amount is zero.
    static CMoney GetBOMAmount(bool asPrice, int part, const CostPriceDTO& totals);
    CMoney GetRoughLumberAmount(bool asPrice, int part) const;
    CMoney GetDimLumberAmount(bool asPrice, int part) const;
    CMoney GetSheetGoodsAmount(bool asPrice, int part) const;
    CMoney GetBandingAmount(bool asPrice, int part) const;
    CMoney GetOtherItemsAmount(bool asPrice, int part) const;
    CMoney GetLaborAmount(bool asPrice, int part) const;
    CMoney GetMilledMaterialsAmount(bool asPrice, int part) const;
    CMoney GetMaterialsAmount(bool asPrice, int part) const;
    double GetLaborHours() const;
    CMoney GetLaborLineAmount(std::size_t row, bool asPrice, int part) const;

    // Works out and caches overhead, contingency, profit and shipping, each on the ones before.
    void RecalculateIndirectCosts();
    // The cached indirect costs that are charged; the parts follow the taxes' indirect flags.
    CMoney GetIndirectTotal(int part) const;
    CMoney GetSubTotal() const;
    CMoney GetDiscountAmount() const;
    CMoney GetShippingAmount() const;
    CMoney GetAmountExTax() const;
    CMoney GetTax1Amount() const;
    CMoney GetTax2Amount() const;
    CMoney GetTotal() const;

    // Line texts: "Overhead: 10% of labor price" and the like.
    CString GetOverheadLabel(bool proposalLanguage) const;
    CString GetContingencyLabel(bool proposalLanguage) const;
    CString GetProfitLabel(bool proposalLanguage) const;
    CString GetShippingLabel(bool proposalLanguage) const;
    CString GetTax1Label() const;
    CString GetTax2Label() const;
    // Today's date when the current date is printed, else the typed date.
    CString GetDateText() const;

    bool useCurrentDate = true;
    CString proposalDate;
    CString validity;
    CString projectID;
    CString description;
    CString terms;
    bool allowChangesIfLocked = false;
    bool includeMarkups = true;
    bool validityIsPeriod = false;
    std::uint32_t detailLevel = DetailedPrices;
    ContactInfo customer;
    CString language;
    ContactInfo company;
    CString logoFile;
    bool allowPricingChangesIfLocked = false;
    CostBasis overhead;
    CostBasis contingency;
    CostBasis profit;
    DiscountSettings discount;
    CostBasis shipping;
    bool shippingTaxable1 = false;
    bool shippingTaxable2 = false;
    bool includeOverhead = true;
    bool includeContingency = true;
    bool includeProfit = true;
    bool includeShipping = true;
    bool includeSignature = false;
    bool includeTax1 = true;
    CString tax1Name;
    PercentValue tax1Rate;
    bool includeTax2 = false;
    CString tax2Name;
    PercentValue tax2Rate;
    bool tax2OnTax1 = false;
    bool tax1OnIndirect = true;
    bool tax2OnIndirect = true;

private:
    CMoney TaxBase(int part, bool shippingTaxable) const;
    CString CostLabel(int lineId, int plainId, const CostBasis& basis, bool proposalLanguage) const;

    IDoc* document = nullptr;
};
