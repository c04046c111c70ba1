#pragma once

#include "materials/CLumberEx.h"
#include "materials/MaterialHintWords.h"
#include "materials/OptimizableStock.h"

#include <cstdint>
#include <memory>
#include <vector>

class IDLSC;
class CNominalSize;

// Surfaced lumber in standard sizes, one row per board size.
class CDimLumber : public CLumberEx,
                   public OptimizableStock<IDLSC>,
                   public std::enable_shared_from_this<CDimLumber>
{
    DECLARE_SERIAL(CDimLumber)

public:
    static constexpr uint64_t DeleteHintFlags = MaterialHints::Renamed | HintFlags::RawMaterials;
    static constexpr uint64_t NewHintFlags = HintFlags::MaterialNames;
    static constexpr uint64_t DeleteExtraHintFlags = ExtraHintFlags::RebuildLayouts;

    static uint64_t GetDeleteExtraHintFlags() { return DeleteExtraHintFlags; }

    CDimLumber() = default;
    explicit CDimLumber(const CString& name) : CLumberEx(name) {}
    // A new material with the same name, mark and saw setup; no rows, no pin identity.
    CDimLumber(const CDimLumber& other);
    ~CDimLumber() override = default;

    static int TypeCode() { return MaterialType::DimLumber; }

    // Reads the body older files store; there is no writer of it.
    void Serialize(CArchive& ar) override;

    bool IsOptimizable() const override { return true; }
    CMilledMaterial* Clone() const override { return new CDimLumber(*this); }
    CMilledMaterial* CloneWithStock() const override;
    std::shared_ptr<CMilledMaterial> FindInDatabaseByName() const override;
    std::shared_ptr<CMilledMaterial> FindInDatabaseByPinId() const override;
    CString MakeUniqueName(const CString& proposed) const override;
    CString GetNameChoiceList() const override;
    CString GetKindName() const override;

    using CLumberEx::AssignFrom;
    // Name, mark and saw setup; not the rows or the pin identity.
    virtual void AssignFrom(const CDimLumber& other);
    virtual uint64_t GetDeleteHintFlags() const { return DeleteHintFlags; }
    virtual uint64_t GetNewHintFlags() const { return NewHintFlags; }
    // Casts the material to dimensioned lumber and appends it to the database's list.
    virtual void AddToDatabase(const std::shared_ptr<CMaterialEx>& material) const;

    // IMaterialData: no grain of its own.
    bool UsesFancyPartAnnotation() const override;

    // IEditableMaterial
    std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                        const GrainInfo& grain) override;
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;
    std::shared_ptr<CommandBase> CreateSawSetupEditCommand(const CSawSetupEx& sawSetup) override;
    void ClearPinIds() override;

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return MaterialType::DimLumber; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    // IOptimizableMaterial
    bool IsUnavailable() const override;
    bool IsSheetStock() const override { return false; }
    const IMaterialData& GetMaterialData() const override { return *this; }
    // Adds a row taken from elsewhere: attached to the database, through a row command that is
    // no undo step of its own.
    void AddStockRow(const std::shared_ptr<IOptimizableSize>& row);

    // The board a part of that size is cut from: the thinnest thick enough, preferring one the
    // part fits on with its padding on each side; none when no board is thick enough.
    std::shared_ptr<IDLSC> FindStockRowForPart(const CDimension& thickness, const CDimension& width,
                                               const CDimension& length) const;
    // Rows from outside the database take its vendors and nominal sizes, without commands.
    void AttachRowsDirect();
    // Every row takes the database's equal nominal size, adding one it lacks.
    void RegisterRowNominalSizes();
    void SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm);
    void SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm);

protected:
    void OnPinnableIDCleared() override;
};

std::shared_ptr<CDimLumber> CreateDimLumber();

// Hint words of an edit: the name (renamed, detail stock costs) and the saw setup.
uint64_t DimLumberChangeHint(const CDimLumber& before, const CDimLumber& after);
uint64_t DimLumberChangeDetail(const CDimLumber& before, const CDimLumber& after);
