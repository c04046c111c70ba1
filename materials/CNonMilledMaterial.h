#pragma once

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "materials/CMaterialEx.h"
#include "materials/IBasicStockInfo.h"
#include "materials/MaterialHintWords.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVendor;
class NMCategory;

// A ready-made material used as it comes (hinges, slides, finishes): priced per unit, listed
// and billed under its category.
class CNonMilledMaterial : public CMaterialEx,
                           public IBasicStockInfo,
                           public std::enable_shared_from_this<CNonMilledMaterial>
{
    DECLARE_SERIAL(CNonMilledMaterial)

public:
    // The update-hint words of deleting and of creating an other item.
    static constexpr uint64_t DeleteHintFlags = MaterialHints::RawMaterialCosts | HintFlags::OtherItems;
    static constexpr uint64_t DeleteExtraHintFlags = 0;
    static constexpr uint64_t NewHintFlags = HintFlags::RawMaterials;

    CNonMilledMaterial();
    explicit CNonMilledMaterial(const CString& name);
    // A new identity with the values of the other item; category and vendor are shared.
    CNonMilledMaterial(const CNonMilledMaterial& other);
    CNonMilledMaterial& operator=(const CNonMilledMaterial&) = delete;
    ~CNonMilledMaterial() override;

    // The body of older files, through the framework archive.
    void Serialize(CArchive& ar) override;
    void SerializeLegacyBody(ArchiveWrapper& ar) override;

    // Shares category and vendor with this item.
    virtual std::shared_ptr<CNonMilledMaterial> Clone() const;
    // A copy with a private vendor and a private category.
    virtual std::shared_ptr<CNonMilledMaterial> CloneDetached() const;
    virtual void AssignFrom(const CNonMilledMaterial& other);
    virtual uint64_t GetDeleteHintFlags() const { return DeleteHintFlags; }
    virtual uint64_t GetDeleteExtraHintFlags() const { return DeleteExtraHintFlags; }
    virtual uint64_t GetNewHintFlags() const { return NewHintFlags; }
    virtual bool IsBandingMaterial() const { return false; }
    // Answered from the banding data of the banding items of older files.
    virtual bool BandingThicknessDiffers(const CNonMilledMaterial& /*other*/) const { return false; }
    virtual bool BandingCostDiffers(const CNonMilledMaterial& /*other*/) const { return false; }
    virtual const CString& GetUnits() const { return m_units; }
    // Always available while inventory is not tracked; else while more is in stock than used.
    virtual bool IsAvailable() const;
    virtual void AddToDatabase(const std::shared_ptr<CMaterialEx>& material);
    // Takes the database's pooled copy of the units text.
    virtual void RegisterUnits();
    // Takes the database's category of the same name, adding it when missing.
    virtual void AttachCategory();

    // IEditableMaterial
    // Other items have no grain: the command compares the request with the default grain and
    // only marks the database modified.
    std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                        const GrainInfo& grain) override;
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;
    void ClearPinIds() override;

    // IBasicStockInfo
    std::shared_ptr<CVendor> GetVendor() const override { return m_vendor; }
    const CString& GetSpecialNotes() const override { return m_specialNotes; }
    const CString& GetBin() const override { return m_bin; }
    bool IsTaxable1() const override { return m_taxable1 == 1; }
    bool IsTaxable2() const override { return m_taxable2 == 1; }
    const CMarkup& GetMarkup() const override { return m_markup; }
    void SetVendor(const std::shared_ptr<CVendor>& vendor) override;
    void SetSpecialNotes(const CString& notes) override { m_specialNotes = notes; }
    void SetBin(const CString& bin) override { m_bin = bin; }
    void SetTaxable1(bool taxable) override { m_taxable1 = taxable ? 1 : 0; }
    void SetTaxable2(bool taxable) override { m_taxable2 = taxable ? 1 : 0; }
    void SetMarkup(const CMarkup& markup) override { m_markup = markup; }

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    bool IsDefaultPrototype() const override;
    int GetTypeCode() const override { return MaterialType::OtherItem; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    const std::shared_ptr<NMCategory>& GetCategory() const { return m_category; }
    // An empty category stands for the unspecified one.
    void SetCategory(std::shared_ptr<NMCategory> category);
    void SetUnits(const CString& units) { m_units = units; }
    const CMoney& GetUnitCost() const { return m_unitCost; }
    void SetUnitCost(const CMoney& cost) { m_unitCost = cost; }
    bool IsInventoryTracked() const { return m_inventoryNotTracked != 1; }
    void SetInventoryTracked(bool tracked) { m_inventoryNotTracked = tracked ? 0 : 1; }
    double GetInventoryAmount() const { return m_inventoryAmount; }
    void SetInventoryAmount(double amount) { m_inventoryAmount = amount; }
    double GetUsed() const { return m_used; }
    void SetUsed(double used) { m_used = used; }

    bool UnitCostDiffers(const CNonMilledMaterial& other) const { return m_unitCost != other.m_unitCost; }
    // The database's other item of this name, ignoring case; deleted items are never found.
    std::shared_ptr<CNonMilledMaterial> FindInDatabase() const;

    // The program's built-in "Not Specified" other item, set by the model of parts.
    static void SetDefaultPrototype(const CNonMilledMaterial* prototype);

private:
    // Whether the item goes into a file as deleted: it is, or its category is.
    bool StoresAsDeleted() const;
    void SerializeBaseBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, bool legacy);
    void ReadLegacyFields(ArchiveWrapper& ar);
    void TakeLegacyCategory(const CString& name);

    std::shared_ptr<NMCategory> m_category;
    CString m_units;
    std::shared_ptr<CVendor> m_vendor;
    CMoney m_unitCost;
    CString m_bin;
    CString m_specialNotes;
    uint32_t m_taxable1 = 1;
    uint32_t m_taxable2 = 1;
    CMarkup m_markup;
    uint32_t m_inventoryNotTracked = 1;
    double m_inventoryAmount = 0.0;
    double m_used = 0.0;
};

// The database's other-items list; an empty list while no database is installed.
std::vector<std::shared_ptr<CNonMilledMaterial>>& GetNonMilledMaterials();
// Marks the item deleted and takes every entry of it out of the database's other-items list.
void RemoveNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& item);
// Clears the deleted mark and appends the item to the database's other-items list.
void RestoreNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& item);
// The first update-hint word of an edit of an other item; the second is always 0.
uint64_t CompareNonMilledMaterials(const CNonMilledMaterial& before, const CNonMilledMaterial& after);
