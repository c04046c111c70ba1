#pragma once

#include "commands/GridUpdateHint.h"
#include "platform/core/CObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

class CMilledPart;
class CNonMilledPart;
class CLaborPart;
class CRoughLumber;
class CDimLumber;
class CSheetGoodEx;
class ISGSC;
class IDLSC;
class IRLSC;
class CNonMilledMaterial;
class CLaborMaterial;
class IGridSource;
struct TAKEOFFITEM;

// Change flags (the flags word) that views dispatch on.
namespace HintFlags
{
inline constexpr uint64_t MilledParts = 0x1;
inline constexpr uint64_t OtherItems = 0x2;
inline constexpr uint64_t Labor = 0x4;
inline constexpr uint64_t BillOfMaterials = 0x8;
inline constexpr uint64_t Pricing = 0x10;
inline constexpr uint64_t RawMaterials = 0x40;
inline constexpr uint64_t SubAssemblies = 0x80;
inline constexpr uint64_t GrainSettings = 0x100;
inline constexpr uint64_t MaterialNames = 0x200;
inline constexpr uint64_t SawSetup = 0x400;
inline constexpr uint64_t Categories = 0x800;
inline constexpr uint64_t Vendors = 0x1000;
inline constexpr uint64_t PartsAndMaterials = 0x2000;
inline constexpr uint64_t NominalSizes = 0x4000;
inline constexpr uint64_t PartBanding = 0x8000;
inline constexpr uint64_t PartBanding2 = 0x10000;
inline constexpr uint64_t BandingMaterials = 0x20000;
inline constexpr uint64_t CaptureToolbar = 0x40000;
inline constexpr uint64_t SharedResources = 0x80000;
inline constexpr uint64_t ProjectLock = 0x100000;
inline constexpr uint64_t OptimizationOption = 0x200000;
inline constexpr uint64_t PartReports = 0x400000;
inline constexpr uint64_t Reports = 0x800000;

inline constexpr uint64_t AllPartLists = 0x18007;
inline constexpr uint64_t WholeProject = 0xC3A09F;
inline constexpr uint64_t RawMaterialsGroup = 0x3DF40;
inline constexpr uint64_t FullRefresh = 0xC3FFDF;
inline constexpr uint64_t ReportsRefresh = 0xC3845F;
inline constexpr uint64_t GridColumns = 0xC0004F;

// What a change of one part of each kind says.
inline constexpr uint64_t MilledPartChange =
    PartReports | PartsAndMaterials | Pricing | BillOfMaterials | MilledParts;
inline constexpr uint64_t OtherItemChange = PartsAndMaterials | Pricing | BillOfMaterials | OtherItems;
inline constexpr uint64_t LaborChange = PartsAndMaterials | Pricing | BillOfMaterials | Labor;
}

// Layout flags (the extra-flags word).
namespace ExtraHintFlags
{
inline constexpr uint64_t RebuildLayouts = 0x1;
inline constexpr uint64_t RedrawLayouts = 0x2;
inline constexpr uint64_t HideDuplicateLayouts = 0x4;
inline constexpr uint64_t BandingMaterials = 0x10;
inline constexpr uint64_t BandingOnDiagrams = 0x20;
inline constexpr uint64_t StockCosts = 0x80;
inline constexpr uint64_t PinDiagram = 0x200;
inline constexpr uint64_t PartNumbers = 0x400;
inline constexpr uint64_t DiagramPartDropped = 0x800;
inline constexpr uint64_t ShowGrain = 0x2000;
inline constexpr uint64_t DiagramPartMoved = 0x4000;
inline constexpr uint64_t DatabaseReplaced = 0x8000;

// What a change of a milled part says.
inline constexpr uint64_t MilledPartChange = RebuildLayouts;
inline constexpr uint64_t All = ~uint64_t{0};
}

// Parts are held by the document's containers, so their grids keep raw pointers; every other
// row type is shared.
template <class T>
struct GridHintStorage
{
    using type = GDMStorageSP<T>;
};
template <>
struct GridHintStorage<CMilledPart>
{
    using type = GDMStorageRawPtr<CMilledPart>;
};
template <>
struct GridHintStorage<CNonMilledPart>
{
    using type = GDMStorageRawPtr<CNonMilledPart>;
};
template <>
struct GridHintStorage<CLaborPart>
{
    using type = GDMStorageRawPtr<CLaborPart>;
};
template <>
struct GridHintStorage<TAKEOFFITEM>
{
    using type = GDMStorageRawPtr<TAKEOFFITEM>;
};

template <class T>
using GridHintOf = GridUpdateHint<T, typename GridHintStorage<T>::type>;
template <class T>
using GridHintPtr = std::shared_ptr<GridHintOf<T>>;

// The hint object of a view update: what changed, which grid rows to select and who caused it.
class UpdateHint : public CObject
{
public:
    using SourceHint = GridHintPtr<IGridSource>;
    using TakeOffHint = GridHintPtr<TAKEOFFITEM>;

    UpdateHint() = default;
    UpdateHint(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh);
    ~UpdateHint() override = default;

    void AddFlags(uint32_t low, uint32_t high);
    void AddExtraFlags(uint32_t low, uint32_t high);
    void AddLayoutViewFlags(uint32_t low, uint32_t high);
    void AddFlags(uint64_t flags) { m_flags |= flags; }
    void AddExtraFlags(uint64_t flags) { m_extraFlags |= flags; }

    uint64_t GetFlags() const { return m_flags; }
    uint64_t GetExtraFlags() const { return m_extraFlags; }
    uint64_t GetLayoutViewFlags() const { return m_layoutViewFlags; }

    // True when any bit of the mask is set in the flags word.
    bool HasFlags(uint64_t mask) const { return (m_flags & mask) != 0; }
    bool HasFlag0x40() const { return HasFlags(HintFlags::RawMaterials); }
    bool IsEmpty() const { return m_flags == 0; }

    // The grid hint of a row type, created empty on first use.
    template <class T>
    GridHintPtr<T>& GetGridHint()
    {
        auto& hint = std::get<GridHintPtr<T>>(m_gridHints);
        if (!hint)
            hint = std::make_shared<GridHintOf<T>>();
        return hint;
    }
    // The grid hint of a row type when there is one, else null.
    template <class T>
    GridHintPtr<T> FindGridHint() const
    {
        return std::get<GridHintPtr<T>>(m_gridHints);
    }
    // The hint of the generic grid source at index 0 or 1, created on first use.
    SourceHint& GetSourceGridHint(int index);
    SourceHint FindSourceGridHint(int index) const;
    TakeOffHint& GetTakeOffGridHint();
    TakeOffHint FindTakeOffGridHint() const { return m_takeOffHint; }

    // Every part grid selects nothing.
    void SelectNoPartRows();
    // Every part grid is told that rows were inserted.
    void MarkPartGridsInserted();

    // The object that caused the change, kept alive by its owner.
    void SetSender(void* object, const std::shared_ptr<void>& owner);
    const std::shared_ptr<void>& GetSender() const { return m_sender; }

    void SetAll();

    void MergeFlags(const UpdateHint& other);
    void MergeGridRows(const UpdateHint& other);
    void MergeGridActions(const UpdateHint& other);
    void MergeSender(const UpdateHint& other);
    // What the document does with each command's hint: the four merges above, in order.
    void Merge(const UpdateHint& other);
    // Empties the hint after it was sent; the sender goes too, so that it neither rides along with a
    // later, unrelated update nor keeps its object alive.
    void Reset();

private:
    using GridHints =
        std::tuple<GridHintPtr<CMilledPart>, GridHintPtr<CNonMilledPart>, GridHintPtr<CLaborPart>,
                   GridHintPtr<CRoughLumber>, GridHintPtr<CDimLumber>, GridHintPtr<CSheetGoodEx>,
                   GridHintPtr<ISGSC>, GridHintPtr<IDLSC>, GridHintPtr<IRLSC>,
                   GridHintPtr<CNonMilledMaterial>, GridHintPtr<CLaborMaterial>>;

    uint64_t m_flags = 0;
    uint64_t m_extraFlags = 0;
    uint64_t m_layoutViewFlags = 0;
    GridHints m_gridHints;
    std::array<SourceHint, 2> m_sourceHints;
    TakeOffHint m_takeOffHint;
    std::shared_ptr<void> m_sender;
};
