#pragma once

#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class ArchiveWrapper;
class CArchive;
class CNominalSize;
class CVendor;
class IdentityMapper;

// The stored values of one stock row: size, price, inventory flags and purchasing details.
class CMaterialSizeCost : public CObject
{
    DECLARE_SERIAL(CMaterialSizeCost)

public:
    // Inventory counts and amounts stay within this range.
    static constexpr double MaxInventory = 1000000.0;
    // What an unlimited inventory reads as.
    static constexpr double UnlimitedInventory = 2147483647.0;

    CMaterialSizeCost();
    CMaterialSizeCost(const CDimension& size, const CMoney& price);
    // Shares vendor and nominal size with the other record; never deleted.
    CMaterialSizeCost(const CMaterialSizeCost& other);
    CMaterialSizeCost& operator=(const CMaterialSizeCost&) = delete;
    ~CMaterialSizeCost() override;

    void Serialize(CArchive& ar) override;

    virtual void Assign(const CMaterialSizeCost& other);
    virtual CMaterialSizeCost* Clone() const { return nullptr; }
    // A copy with copies of its own of the vendor and the nominal size.
    virtual CMaterialSizeCost* CloneDeep() const;
    virtual void AssignDeep(const CMaterialSizeCost& other);
    virtual bool IsSameSize(const CMaterialSizeCost& other) const;
    // The length rows of one material are told apart and sorted by.
    virtual const CDimension& GetSizeKey() const { return m_size; }
    virtual CString GetCommandName() const;
    virtual void ResetUsedAmount() {}
    virtual double GetInventoryAmount() const { return 0.0; }
    virtual CMoney GetExtraCost() const { return CMoney(); }
    virtual CString GetNominalSizeText() const;
    // The form with vendor and nominal size written inside the record.
    virtual void SerializeInline(ArchiveWrapper& ar);
    // The form with vendor and nominal size written once per file through the mapper.
    virtual void SerializeMapped(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    // Ignored while unlimited; the result stays within 0 to MaxInventory.
    virtual void AdjustInventory(double delta);

    const CDimension& GetSize() const { return m_size; }
    void SetSize(const CDimension& size) { m_size = size; }
    const CMoney& GetPrice() const { return m_price; }
    void SetPrice(const CMoney& price) { m_price = price; }
    CMoney GetMarkedUpPrice() const { return m_markup.Apply(m_price); }

    bool IsUnlimited() const { return m_unlimited == 1; }
    // Unlimited stock can always be bought.
    void SetUnlimited();
    bool IsOffcut() const { return m_offcut == 1; }
    void SetOffcut(bool offcut) { m_offcut = offcut ? 1 : 0; }
    // An off-cut can never be bought again.
    bool CanBuyMore() const { return !IsOffcut() && m_canBuyMore == 1; }
    void SetCanBuyMore(bool canBuy) { m_canBuyMore = canBuy ? 1 : 0; }
    bool IsDeleted() const { return m_deleted == 1; }
    void SetDeleted(bool deleted) { m_deleted = deleted ? 1 : 0; }

    const std::shared_ptr<CVendor>& GetVendor() const { return m_vendor; }
    void SetVendor(const std::shared_ptr<CVendor>& vendor);
    const CString& GetSpecialNotes() const { return m_notes; }
    void SetSpecialNotes(const CString& notes) { m_notes = notes; }
    const CString& GetBin() const { return m_bin; }
    void SetBin(const CString& bin) { m_bin = bin; }
    bool IsTaxable1() const { return m_taxable1 == 1; }
    void SetTaxable1(bool taxable) { m_taxable1 = taxable ? 1 : 0; }
    bool IsTaxable2() const { return m_taxable2 == 1; }
    void SetTaxable2(bool taxable) { m_taxable2 = taxable ? 1 : 0; }
    const CMarkup& GetMarkup() const { return m_markup; }
    void SetMarkup(const CMarkup& markup) { m_markup = markup; }
    const std::shared_ptr<CNominalSize>& GetNominalSize() const { return m_nominalSize; }
    void SetNominalSize(const std::shared_ptr<CNominalSize>& size);

    // The nominal size becomes a private copy of itself, not deleted.
    void DetachNominalSize();
    // Vendor and nominal size become the database's own, found or added without a command.
    void ResolveReferencesDirect();
    // Vendor and nominal size become the database's own.
    void ResolveReferences();
    void ResolveNominalSize();
    // Only the vendor becomes the database's own.
    void ResolveVendorOnly() { ResolveVendor(); }
    // A locked project's own copies of vendor and nominal size.
    void RemapReferences(const std::shared_ptr<IdentityMapper>& mapper);

protected:
    // The record's inventory flag, for the kinds' inventory setters.
    void ClearUnlimited() { m_unlimited = 0; }
    static double ClampInventory(double value);

private:
    void StoreInlineBase(ArchiveWrapper& ar);
    void LoadInlineBase(ArchiveWrapper& ar);
    void LoadOldFields(ArchiveWrapper& ar, bool withCounts);
    void ReadFlag(ArchiveWrapper& ar, uint32_t& flag);
    void ResolveVendor();
    void ResolveNominalSize(bool direct);

    CDimension m_size;
    CMoney m_price;
    uint32_t m_unlimited = 1;
    uint32_t m_offcut = 0;
    uint32_t m_canBuyMore = 1;
    std::shared_ptr<CVendor> m_vendor;
    CString m_notes;
    CString m_bin;
    uint32_t m_taxable1 = 1;
    uint32_t m_taxable2 = 1;
    CMarkup m_markup;
    uint32_t m_deleted = 0;
    std::shared_ptr<CNominalSize> m_nominalSize;
};
