#pragma once

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class ArchiveWrapper;
class CVendor;
class IdentityMapper;

// What a banding costs and where it comes from. Copies share the vendor.
class BandingStockData
{
public:
    // A vendor of its own that is not in the database, no notes, no markup, cost 0, taxable
    // for both taxes like every other kind.
    BandingStockData();
    BandingStockData(const BandingStockData&) = default;
    BandingStockData& operator=(const BandingStockData&) = default;
    ~BandingStockData() = default;

    const std::shared_ptr<CVendor>& GetVendor() const { return m_vendor; }
    const CString& GetSpecialNotes() const { return m_specialNotes; }
    const CString& GetBin() const { return m_bin; }
    bool GetTaxable1() const { return m_taxable1; }
    bool GetTaxable2() const { return m_taxable2; }
    const CMarkup& GetMarkup() const { return m_markup; }
    const CMoney& GetUnitCost() const { return m_unitCost; }

    void SetVendor(std::shared_ptr<CVendor> vendor);
    void SetSpecialNotes(const CString& notes) { m_specialNotes = notes; }
    void SetBin(const CString& bin) { m_bin = bin; }
    void SetTaxable1(bool taxable) { m_taxable1 = taxable; }
    void SetTaxable2(bool taxable) { m_taxable2 = taxable; }
    void SetMarkup(const CMarkup& markup) { m_markup = markup; }
    void SetUnitCost(const CMoney& cost) { m_unitCost = cost; }
    // The database vendor of that name, or else a new vendor of that name outside the database.
    void SetVendorByName(const CString& name);
    // Gives the stock data a private copy of its vendor.
    void DetachVendor();

    // The body inside a banding's identity-mapped body; the vendor is a reference.
    void Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    // The body of older databases, with the vendor stored whole.
    void ReadLegacy(ArchiveWrapper& ar);
    // The vendor reference as a locked project holds it.
    void RemapVendor(const std::shared_ptr<IdentityMapper>& mapper);

private:
    std::shared_ptr<CVendor> m_vendor;
    CString m_specialNotes;
    CString m_bin;
    bool m_taxable1 = true;
    bool m_taxable2 = true;
    CMarkup m_markup;
    CMoney m_unitCost;
};

// The markups or either tax flag differ.
bool BandingStockDataDiffers(const BandingStockData& a, const BandingStockData& b);
// The update-hint bits of changing the stock data a into b.
uint64_t GetStockDataChangeHint(const BandingStockData& a, const BandingStockData& b);
