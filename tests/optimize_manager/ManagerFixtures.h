#pragma once

#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CDimension.h"
#include "foundation/IdentityMapper.h"
#include "foundation/TrimmedSize.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/SheetGoodSizeCost.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/ITargetResultsReceiver.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CMilledPart.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

inline constexpr double SheetThickness = 0.75;

// A sheet good with a 1/8 inch kerf and no stock yet.
inline std::shared_ptr<CSheetGoodEx> MakeSheetGood(const wchar_t* name = L"Birch ply", double kerf = 0.125)
{
    auto material = std::make_shared<CSheetGoodEx>(CString(name));
    CSawSetupEx saw;
    saw.SetKerf(CDimension::FromInches(kerf));
    material->SetSawSetup(saw);
    return material;
}

// A stock row of width by length inches; inventory < 0 keeps no count, else that many pieces
// which may not be bought again.
inline std::shared_ptr<SheetGoodSizeCost> AddSheetRow(CSheetGoodEx& material, double widthInches,
                                                      double lengthInches, int inventory = -1,
                                                      double cost = 50.0)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(SheetThickness));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(widthInches), CDimension::FromInches(lengthInches),
                                    CDimension(), CDimension()));
    row->SetUnitCost(CMoney(cost));
    if (inventory >= 0)
    {
        row->SetInventory(static_cast<unsigned>(inventory));
        row->SetCanBuyMore(false);
    }
    material.GetStockRows().push_back(row);
    return row;
}

// The project's parts: kept at fixed addresses, as the document keeps them.
struct PartStore
{
    std::deque<CMilledPart> parts;

    CMilledPart& Add(const std::shared_ptr<CSheetGoodEx>& material, int number, double widthInches,
                     double lengthInches, int copies)
    {
        CMilledPart& part = parts.emplace_back(CPartID(number));
        part.SetOwnMaterial(material);
        part.SetThickness(CDimension::FromInches(SheetThickness));
        part.SetWidth(CDimension::FromInches(widthInches));
        part.SetLength(CDimension::FromInches(lengthInches));
        part.SetCopies(copies);
        part.UpdateRoughCutSize();
        return part;
    }
};

inline std::shared_ptr<OptimizationTarget> MakeTarget(const std::shared_ptr<CSheetGoodEx>& material,
                                                      const PinnedItemsRegistry& registry)
{
    return std::make_shared<OptimizationTarget>(
        std::make_shared<ThicknessBasedOptTarget>(material, CDimension::FromInches(SheetThickness)),
        registry);
}

// A bill row that lists its stacks: AddStack and RemoveStack count copies, AttachStack and
// DetachStack do not. Its record is the stock row as a reference, so rows read from a file point
// at the same row objects as the stacks read with them.
class FakeLineItem : public IOptimizedBOMLineItem, public ManagedIdentityNotRemappedOnLockProject
{
public:
    static constexpr int TypeTag = 1;

    FakeLineItem() = default;
    explicit FakeLineItem(std::shared_ptr<IOptimizableSize> row) : m_row(std::move(row)) {}

    std::shared_ptr<IOptimizableSize> GetSizeRow() const override { return m_row; }
    const Stacks& GetStacks() const override { return m_stacks; }
    void AddStack(const StackPtr& stack) override
    {
        m_stacks.push_back(stack);
        counted += stack->GetCount();
    }
    void AttachStack(const StackPtr& stack) override { m_stacks.push_back(stack); }
    void DetachStack(const StackPtr& stack) override { Erase(stack); }
    void RemoveStack(const StackPtr& stack) override
    {
        Erase(stack);
        counted -= stack->GetCount();
    }

    int GetTypeCode() const override { return TypeTag; }
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        if (ar.IsStoring())
        {
            IdentityMapper::SerializeRef(ar, mapper, std::dynamic_pointer_cast<IManagedIdentity>(m_row));
            return;
        }
        m_row = IdentityMapper::CastRef<IOptimizableSize>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<SheetGoodSizeCost>()));
    }
    void KeepRef(std::shared_ptr<IdentityMapper>) override {}

    // The makers of rows that results read: tag 1 only.
    static IdentityMapper::Object Make(unsigned tag)
    {
        return tag == TypeTag ? std::make_shared<FakeLineItem>() : nullptr;
    }

    int counted = 0;

private:
    void Erase(const StackPtr& stack)
    {
        m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), stack), m_stacks.end());
    }

    std::shared_ptr<IOptimizableSize> m_row;
    Stacks m_stacks;
};

// A material bill that only keeps what it is given.
class RecordingBill : public ITargetResultsReceiver
{
public:
    void AddResults(const std::shared_ptr<OptimizationResults>& results) override
    {
        std::lock_guard lock(m_mutex);
        last = results;
        ++calls;
    }

    std::shared_ptr<IOptimizedBOMLineItem> CreateLineItem(std::shared_ptr<IOptimizableSize> row) override
    {
        return std::make_shared<FakeLineItem>(std::move(row));
    }

    std::shared_ptr<OptimizationResults> last;
    int calls = 0;

private:
    std::mutex m_mutex;
};
