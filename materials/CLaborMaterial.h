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

// A kind of work charged by the unit: an entry of the database's labor list.
class CLaborMaterial : public CMaterialEx,
                       public IBasicStockInfo,
                       public std::enable_shared_from_this<CLaborMaterial>
{
    DECLARE_SERIAL(CLaborMaterial)

public:
    // The update-hint words of deleting and of inserting a labor material.
    static constexpr uint64_t DeleteHintBits =
        MaterialHints::RawMaterialCosts | HintFlags::MaterialNames | HintFlags::Labor;
    static constexpr uint64_t NewHintBits = HintFlags::MaterialNames | HintFlags::RawMaterials;

    CLaborMaterial() = default;
    explicit CLaborMaterial(const CString& name) : CMaterialEx(name) {}
    CLaborMaterial(const CLaborMaterial& other);
    CLaborMaterial& operator=(const CLaborMaterial&) = delete;
    ~CLaborMaterial() override = default;

    // The body of older files, through the framework archive.
    void Serialize(CArchive& ar) override;
    void SerializeLegacyBody(ArchiveWrapper& ar) override;

    // Name, deleted mark, cost, tax flags, notes and markup.
    virtual void AssignFrom(const CLaborMaterial& other);
    virtual std::unique_ptr<CLaborMaterial> Clone() const;
    virtual std::unique_ptr<CLaborMaterial> CloneWithStock() const { return Clone(); }
    virtual uint64_t GetDeleteHintBits() const { return DeleteHintBits; }
    virtual uint64_t GetNewHintBits() const { return NewHintBits; }
    virtual bool IsBandingMaterial() const { return false; }
    // Appends this very object to the database's labor list, its deleted mark untouched.
    virtual void AppendToDatabase(const std::shared_ptr<CMaterialEx>& self);

    // IEditableMaterial
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;

    // IBasicStockInfo: labor has no vendor and no bin.
    std::shared_ptr<CVendor> GetVendor() const override { return nullptr; }
    const CString& GetSpecialNotes() const override { return m_specialNotes; }
    const CString& GetBin() const override;
    bool IsTaxable1() const override { return m_taxable1 == 1; }
    bool IsTaxable2() const override { return m_taxable2 == 1; }
    const CMarkup& GetMarkup() const override { return m_markup; }
    void SetVendor(const std::shared_ptr<CVendor>&) override {}
    void SetSpecialNotes(const CString& notes) override { m_specialNotes = notes; }
    void SetBin(const CString&) override {}
    void SetTaxable1(bool taxable) override { m_taxable1 = taxable ? 1 : 0; }
    void SetTaxable2(bool taxable) override { m_taxable2 = taxable ? 1 : 0; }
    void SetMarkup(const CMarkup& markup) override { m_markup = markup; }

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    bool IsDefaultPrototype() const override;
    int GetTypeCode() const override { return MaterialType::Labor; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    const CMoney& GetUnitCost() const { return m_unitCost; }
    void SetUnitCost(const CMoney& cost) { m_unitCost = cost; }
    // The first labor material of the database whose display name is this name, ignoring case.
    std::shared_ptr<CLaborMaterial> FindInDatabase() const;

    // The program's built-in "Not Specified" labor material, set by the model of parts.
    static void SetDefaultPrototype(const CLaborMaterial* prototype);

private:
    CMoney m_unitCost;
    int32_t m_taxable1 = 1;
    int32_t m_taxable2 = 1;
    CString m_specialNotes;
    CMarkup m_markup;
};

std::shared_ptr<CLaborMaterial> CreateLaborMaterial();
// The database's labor list; an empty list while no database is installed.
std::vector<std::shared_ptr<CLaborMaterial>>& GetLaborMaterials();
// Clears the deleted mark and appends the material to the database's labor list.
void AddLaborMaterial(const std::shared_ptr<CLaborMaterial>& material);
// Sets the deleted mark and takes every entry of the material out of the database's labor list.
void RemoveLaborMaterial(const std::shared_ptr<CLaborMaterial>& material);

// The markups or either tax flag differ.
bool LaborStockInfoDiffers(const CLaborMaterial& a, const CLaborMaterial& b);
bool LaborUnitCostDiffers(const CLaborMaterial& a, const CLaborMaterial& b);
// The update-hint words of an edit of a labor material.
uint64_t GetLaborEditHintBits(const CLaborMaterial& before, const CLaborMaterial& after);
inline uint64_t GetLaborRowHintBits()
{
    return 0;
}
