#pragma once

#include "materials/CMilledMaterial.h"
#include "materials/GrainInfo.h"
#include "materials/MaterialHintWords.h"
#include "materials/OptimizableStock.h"

#include <cstdint>
#include <memory>
#include <vector>

class ISGSC;

// Sheet stock (plywood, MDF, ...) with its own grain and one row per sheet size.
class CSheetGoodEx : public CMilledMaterial,
                     public OptimizableStock<ISGSC>,
                     public std::enable_shared_from_this<CSheetGoodEx>
{
    DECLARE_SERIAL(CSheetGoodEx)

public:
    static constexpr uint64_t DeleteHintFlags = MaterialHints::Renamed | HintFlags::RawMaterials;
    static constexpr uint64_t NewHintFlags = HintFlags::MaterialNames;

    CSheetGoodEx() = default;
    explicit CSheetGoodEx(const CString& name) : CMilledMaterial(name) {}
    // A new material with the same name, mark, saw setup and grain; no rows, no pin identity.
    CSheetGoodEx(const CSheetGoodEx& other);
    ~CSheetGoodEx() override = default;

    static int TypeCode() { return MaterialType::SheetGood; }

    // Reads the body older files store; there is no writer of it.
    void Serialize(CArchive& ar) override;

    bool IsOptimizable() const override { return true; }
    CMilledMaterial* Clone() const override { return new CSheetGoodEx(*this); }
    CMilledMaterial* CloneWithStock() const override;
    bool UsesNominalSizes() const override { return false; }
    int AllowsPartRotation() const override { return 1; }
    bool TakesBanding() const override { return true; }
    std::shared_ptr<CMilledMaterial> FindInDatabaseByName() const override;
    std::shared_ptr<CMilledMaterial> FindInDatabaseByPinId() const override;
    CString MakeUniqueName(const CString& proposed) const override;
    CString GetNameChoiceList() const override;
    CString GetKindName() const override;

    using CMilledMaterial::AssignFrom;
    // Name, mark, saw setup and the grain's three settings; not the rows or the pin identity.
    virtual void AssignFrom(const CSheetGoodEx& other);
    virtual uint64_t GetDeleteHintFlags() const { return DeleteHintFlags; }
    virtual uint64_t GetNewHintFlags() const { return NewHintFlags; }
    virtual void SerializeLegacyKindBody(ArchiveWrapper& ar, bool readVectorForm);
    virtual void ReadLegacyRowList(ArchiveWrapper& ar);
    virtual void ReadLegacyRowVector(ArchiveWrapper& ar);

    // IMaterialData
    const GrainInfo& GetGrainInfo() const override { return m_grain; }
    bool UsesFancyPartAnnotation() const override;

    // IEditableMaterial
    std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                        const GrainInfo& grain) override;
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;
    std::shared_ptr<CommandBase> CreateSawSetupEditCommand(const CSawSetupEx& sawSetup) override;
    void ClearPinIds() override;

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return MaterialType::SheetGood; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    // IOptimizableMaterial
    bool IsUnavailable() const override;
    bool IsSheetStock() const override { return true; }
    const IMaterialData& GetMaterialData() const override { return *this; }
    // Adds a row taken from elsewhere: attached to the database, through a row command that is
    // no undo step of its own.
    void AddStockRow(const std::shared_ptr<IOptimizableSize>& row);

    // The grain takes the three settings; its applies flag stays.
    void SetGrainInfo(const GrainInfo& grain) { m_grain = grain; }
    // Older files stored no grain: MDF has none, anything else has.
    void InferGrain();
    // Rows from outside the database take its vendors and nominal sizes, without commands.
    void AttachRowsDirect();
    void SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm);

protected:
    void OnPinnableIDCleared() override;

private:
    GrainInfo m_grain;
};

std::shared_ptr<CSheetGoodEx> CreateSheetGood();

bool SheetGoodCuttingDiffers(const CSheetGoodEx& a, const CSheetGoodEx& b);
// Hint words of an edit that turns the first state into the second.
uint64_t SheetGoodEditHintFlags(const CSheetGoodEx& before, const CSheetGoodEx& after);
uint64_t SheetGoodEditHintDetail(const CSheetGoodEx& before, const CSheetGoodEx& after);
