#pragma once

#include "commands/IGridSource.h"
#include "foundation/ManagedIdentity.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/MaterialHintWords.h"
#include "materials/PinnableID.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class ArchiveWrapper;
class CVendor;
class CommandBase;
class DomainUpdateInfo;

// An edge banding material: a row of the banding grid, pinnable by layout diagrams, stored
// once per file through its identity. Its family stands apart from the other materials.
class IBandingMaterial : public IGridSource,
                         public PinnableID,
                         public ManagedIdentityRemappedOnLockProject,
                         public std::enable_shared_from_this<IBandingMaterial>
{
public:
    // The fields of a banding row.
    enum Field
    {
        NameField = 12,
        UnitCostField = 33,
        VendorField = 35,
        UnitOfSaleField = 37,
        BinField = 38,
        MarkupField = 51,
        Taxable1Field = 52,
        Taxable2Field = 53,
        CodeField = 54,
        ThicknessDecrementField = 55,
        OverhangField = 56,
        HeightField = 57,
        ThicknessField = 58,
        RollStockField = 59,
        NotesField = 61,
    };
    // The update-hint words of deleting a banding.
    static constexpr uint64_t DeleteHintBits = MaterialHints::RawMaterialCosts | HintFlags::BandingMaterials |
                                               HintFlags::PartBanding2 | HintFlags::PartBanding |
                                               HintFlags::OtherItems | HintFlags::MilledParts;
    static constexpr uint64_t DeleteExtraHintBits = ExtraHintFlags::RebuildLayouts;
    // Flags of SetFromField: store an imported code as it is.
    static constexpr UINT ImportCodeUnchanged = 0x40;

    ~IBandingMaterial() override = default;

    // The undoable edit that gives this banding the values of the new state.
    virtual std::shared_ptr<CommandBase> CreateEditCommand(const std::shared_ptr<IBandingMaterial>& newState);
    // The undoable removal of this banding from the database.
    virtual std::shared_ptr<CommandBase> CreateDeleteCommand();
    // Update information that asks for nothing.
    virtual std::shared_ptr<DomainUpdateInfo> CreateEmptyUpdateInfo();
    // The default banding value while deleted.
    virtual const BandingInfo& GetBandingInfo() const = 0;
    virtual const BandingStockData& GetStockData() const = 0;
    // Empty while deleted.
    virtual CString GetName() const = 0;
    // Refuses an empty name (1); otherwise stores a name no other database banding bears (0).
    virtual int SetName(const CString& name) = 0;
    virtual void SetNameUnchecked(const CString& name) = 0;
    virtual void SetDeleted(bool deleted) = 0;
    virtual void SetBandingInfo(const BandingInfo& info) = 0;
    virtual void SetCodeUnchecked(const CString& code) = 0;
    virtual void SetStockData(const BandingStockData& data) = 0;
    virtual std::shared_ptr<CVendor> GetVendor() const = 0;
    virtual void ClearPinIdLinkVendorAndRecode() = 0;
    // A copy whose stock data holds a copy of the vendor.
    virtual std::shared_ptr<IBandingMaterial> CloneDetached() const = 0;
    virtual void ReadLegacyBody(ArchiveWrapper& ar) = 0;
    virtual bool IsDeleted() const = 0;
    virtual uint64_t GetDeleteHintBits() const { return DeleteHintBits; }
    virtual uint64_t GetDeleteExtraHintBits() const { return DeleteExtraHintBits; }
    virtual bool IsBandingMaterial() const { return true; }
    // Stores the code without dashes, never as a primary or secondary letter, and unique among
    // the database's banding.
    virtual void SetCode(const CString& code, const std::shared_ptr<IBandingMaterial>& self) = 0;

    // Name, stock data, banding value, then the code, from the other banding.
    void CopyFrom(const IBandingMaterial& other);
    // "Name <H:height, T:thickness, TD:decrement>" in the current display style.
    CString GetDescription() const;
    // Names compared without regard to case.
    bool LessByName(const IBandingMaterial& other) const;

protected:
    IBandingMaterial() = default;
    IBandingMaterial(const IBandingMaterial& other)
        : IManagedIdentity(), IGridSource(other), PinnableID(other),
          ManagedIdentityRemappedOnLockProject(other), std::enable_shared_from_this<IBandingMaterial>()
    {
    }
};

// Two bandings cut alike when their thickness decrements agree.
bool BandingCutsAlike(const std::shared_ptr<IBandingMaterial>& a, const std::shared_ptr<IBandingMaterial>& b);
// The layout flags of an edit: those of the banding values, and the banding flag when the names differ.
uint64_t GetBandingEditCode(const IBandingMaterial& before, const IBandingMaterial& after);
// The first update-hint word of an edit.
uint64_t GetBandingEditHintBits(const IBandingMaterial& before, const IBandingMaterial& after);
