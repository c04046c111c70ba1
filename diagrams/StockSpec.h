#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>

class ArchiveWrapper;
class CSawSetupEx;
class IdentityMapper;
class IOptimizableMaterial;
class IOptimizableSize;
class PinnedItemsRegistry;

// The stock a diagram is cut from: one stock row of a sheet good or a dimensioned lumber. A value;
// a default one (before loading) holds neither and answers zero sizes and empty texts.
class StockSpec
{
public:
    using MaterialPtr = std::shared_ptr<IOptimizableMaterial>;
    using RowPtr = std::shared_ptr<IOptimizableSize>;

    static constexpr int Version = 1;
    // The type codes of the stock rows a file may name.
    static constexpr unsigned SheetGoodRowCode = 1;
    static constexpr unsigned DimLumberRowCode = 2;

    StockSpec() = default;
    StockSpec(MaterialPtr material, RowPtr row, bool isDimLumber);

    // Whether that row object is this stock's row.
    bool HasId(const RowPtr& row) const { return row && row == m_row; }

    const MaterialPtr& GetMaterial() const { return m_material; }
    const RowPtr& GetStockSize() const { return m_row; }
    bool IsDimLumber() const { return m_isDimLumber != 0; }
    CString GetMaterialName() const;
    CString GetSizeDescription() const;
    CDimension GetStockLength() const;
    CDimension GetStockWidth() const;
    // Trim per side along the width.
    CDimension GetTBTrim() const;
    // Trim per end along the length.
    CDimension GetLRTrim() const;
    // The width and the length less both of their trims; zero when the trims take it all.
    CDimension GetNetSizeA() const;
    CDimension GetNetSizeB() const;
    CDimension GetThickness() const;
    // Square inches of the full stock, trims included.
    double GetRoughArea() const;
    const CSawSetupEx& GetSawSetup() const;
    bool HasGrain() const;
    // Whether displayed copies of this stock show it turned unless a copy says otherwise.
    bool IsRotatedByDefault() const;

    // Makes sure material and row carry pin identities, then counts count pieces of each.
    void RegisterPinned(PinnedItemsRegistry& registry, int count) const;
    void UnregisterPinned(PinnedItemsRegistry& registry, int count) const;

    // Version 1, the material and the row as references, the kind flag. A reference to no
    // object of the expected kind, or a row of a type code other than 1 or 2, is a damaged file.
    void Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    // The locked project's own copies of material and row take their place.
    void Remap(const std::shared_ptr<IdentityMapper>& mapper);
    // The database's material and its row take the place of the stored ones, each found or added,
    // both with pin identities. The bills make a stock's rows through the material bill that takes
    // the results, so this value makes none itself.
    void RelinkToDatabase();
    // Takes the material object anew from the criteria of a target renewing them.
    void SetMaterial(MaterialPtr material) { m_material = std::move(material); }

private:
    MaterialPtr m_material;
    RowPtr m_row;
    unsigned m_isDimLumber = 0;
};
