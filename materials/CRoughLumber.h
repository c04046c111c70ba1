#pragma once

#include "materials/CLumberEx.h"
#include "materials/MaterialHintWords.h"

#include <cstdint>
#include <memory>
#include <vector>

class IRLSC;

// Unsurfaced lumber bought by board measure, one row per nominal thickness and price.
class CRoughLumber : public CLumberEx, public std::enable_shared_from_this<CRoughLumber>
{
    DECLARE_SERIAL(CRoughLumber)

public:
    using StockRows = std::vector<std::shared_ptr<IRLSC>>;

    static constexpr uint64_t DeleteHintFlags = MaterialHints::Renamed | HintFlags::RawMaterials;
    static constexpr uint64_t NewHintFlags = HintFlags::MaterialNames;

    CRoughLumber() = default;
    explicit CRoughLumber(const CString& name) : CLumberEx(name) {}
    // A new material with the same name and mark; no rows.
    CRoughLumber(const CRoughLumber& other);
    ~CRoughLumber() override = default;

    static int TypeCode() { return MaterialType::RoughLumber; }

    // Reads the body older files store; there is no writer of it.
    void Serialize(CArchive& ar) override;

    CMilledMaterial* Clone() const override { return new CRoughLumber(*this); }
    CMilledMaterial* CloneWithStock() const override;
    std::shared_ptr<CMilledMaterial> FindInDatabaseByName() const override;
    CString MakeUniqueName(const CString& proposed) const override;
    CString GetNameChoiceList() const override;
    CString GetKindName() const override;

    using CLumberEx::AssignFrom;
    virtual void AssignFrom(const CRoughLumber& other) { CopyFrom(other); }
    virtual uint64_t GetDeleteHintFlags() const { return DeleteHintFlags; }
    virtual uint64_t GetNewHintFlags() const { return NewHintFlags; }
    virtual bool IsBandingMaterial() const { return false; }
    virtual const IMaterialData* GetMaterialData() const { return this; }
    // Casts the material to rough lumber and appends it to the database's list.
    virtual void AddToDatabase(const std::shared_ptr<CMaterialEx>& material) const;

    // Rough lumber is not sawn to a layout: no saw setup of its own.
    const CSawSetupEx& GetSawSetup() const override { return CMaterialEx::GetSawSetup(); }

    std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                        const GrainInfo& grain) override;
    std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) override;
    std::shared_ptr<CommandBase> CreateSawSetupEditCommand(const CSawSetupEx& sawSetup) override;
    void ClearPinIds() override;

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    int GetTypeCode() const override { return MaterialType::RoughLumber; }
    std::shared_ptr<IManagedIdentity> CloneForLock(std::shared_ptr<IdentityMapper> mapper) override;

    StockRows& GetStockRows() { return m_rows; }
    // Marks the row deleted and takes every entry of it out of the list.
    void RemoveSizeCost(const std::shared_ptr<IRLSC>& row);
    // Clears the row's deleted mark and appends it.
    void RestoreSizeCost(const std::shared_ptr<IRLSC>& row);
    const StockRows& GetStockRows() const { return m_rows; }
    void AddSizeCost(const std::shared_ptr<IRLSC>& row);
    // The cheapest row of the thinnest thickness that is thick enough; none when none is.
    std::shared_ptr<IRLSC> FindStockRowForThickness(const CDimension& thickness) const;
    // The rows with stock left whose thickness equals the given one within 1/512 in.
    void CollectTargetRows(const CDimension& thickness, StockRows& out) const;
    void AttachRowsDirect();
    void RegisterRowNominalSizes();
    void SerializeLegacy(ArchiveWrapper& ar, bool readVectorForm);
    void SerializeLegacyRows(ArchiveWrapper& ar, bool readVectorForm);

private:
    StockRows m_rows;
};

std::shared_ptr<CRoughLumber> CreateRoughLumber();

// Hint word of an edit: renamed when the display name changes.
uint64_t RoughLumberEditHintFlags(const CRoughLumber& before, const CRoughLumber& after);
