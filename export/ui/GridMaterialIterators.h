#pragma once

#include "export/MaterialFieldTexts.h"
#include "export/MaterialIterators.h"
#include "foundation/CParseField.h"
#include "grids/CGridColumnInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The columns of one raw-materials grid by field id: a field of a row reads as the grid copies
// its cell, lengths in the current display style.
template <class T, class S>
class GridColumnMap
{
public:
    using Column = CGridColumnInfo<T, S>;
    using Row = typename S::ItemRef;

    explicit GridColumnMap(const std::vector<Column*>& columns)
    {
        for (Column* column : columns)
            if (column)
                m_columns.emplace(column->GetFieldId(), column);
    }
    // For a field the iterator writes itself.
    void Remove(int fieldId) { m_columns.erase(fieldId); }
    bool Text(const Row& row, int fieldId, CString& text) const
    {
        const auto found = m_columns.find(fieldId);
        if (found == m_columns.end() || !row)
            return false;
        CParseField field;
        found->second->GetFieldValue(row, field);
        text = field.m_text;
        return true;
    }

private:
    std::map<int, Column*> m_columns;
};

// One line per stock row of each material, in list order; a material without rows gives none.
// The grid's columns come first, then the material's own fields.
template <class Material, class T, class S>
class GridStockRowIterator : public NestedIterator
{
public:
    using Materials = std::vector<std::shared_ptr<Material>>;
    using OwnField = std::function<bool(const Material&, const typename S::ItemRef&, int, CString&)>;

    GridStockRowIterator(const Materials& materials, GridColumnMap<T, S> columns, OwnField own)
        : m_materials(materials), m_columns(std::move(columns)), m_own(std::move(own))
    {
        First();
    }

protected:
    CString RowFieldText(int fieldId) const override
    {
        CString text;
        const auto& row = CurrentRows()[m_row];
        if (m_columns.Text(row, fieldId, text) || m_own(*m_materials[m_material], row, fieldId, text))
            return text;
        return CString();
    }
    bool OuterAtEnd() const override { return m_material >= m_materials.size(); }
    bool InnerAtEnd() const override { return OuterAtEnd() || m_row >= CurrentRows().size(); }
    void NextOuter() override { ++m_material; }
    void NextInner() override { ++m_row; }
    void ResetOuter() override { m_material = 0; }
    void ResetInner() override
    {
        if (!OuterAtEnd())
            m_row = 0;
    }

private:
    const auto& CurrentRows() const { return m_materials[m_material]->GetStockRows(); }

    const Materials& m_materials;
    GridColumnMap<T, S> m_columns;
    OwnField m_own;
    size_t m_material = 0;
    size_t m_row = 0;
};

// One line per material of a list (labor, other items, banding). The grid's rows may be a base
// of the material (the banding grid's columns read any self-describing row).
template <class Material, class S, class T = Material>
class GridItemIterator : public FlatIterator
{
public:
    using Materials = std::vector<std::shared_ptr<Material>>;
    using OwnField = std::function<bool(const Material&, int, CString&)>;

    GridItemIterator(const Materials& materials, GridColumnMap<T, S> columns, OwnField own)
        : m_materials(materials), m_columns(std::move(columns)), m_own(std::move(own))
    {
    }

protected:
    bool AtEnd() const override { return m_index >= m_materials.size(); }
    void Advance() override { ++m_index; }
    CString ItemFieldText(int fieldId) const override
    {
        CString text;
        const auto& item = m_materials[m_index];
        if (m_columns.Text(item, fieldId, text) || (m_own && item && m_own(*item, fieldId, text)))
            return text;
        return CString();
    }

private:
    const Materials& m_materials;
    GridColumnMap<T, S> m_columns;
    OwnField m_own;
    size_t m_index = 0;
};

// An iterator together with what it reads through (columns made for one export).
class KeepingIterator : public IteratorStrategy
{
public:
    KeepingIterator(std::shared_ptr<const void> kept, std::unique_ptr<IteratorStrategy> inner)
        : m_kept(std::move(kept)), m_inner(std::move(inner))
    {
    }
    bool IsDone() const override { return m_inner->IsDone(); }
    void Next() override { m_inner->Next(); }
    CString FieldText(int fieldId) const override { return m_inner->FieldText(fieldId); }

private:
    std::shared_ptr<const void> m_kept;
    std::unique_ptr<IteratorStrategy> m_inner;
};

namespace GridMaterialIterators
{
inline constexpr int SheetGoodsBit = 1;
inline constexpr int DimLumberBit = 2;
inline constexpr int RoughLumberBit = 4;
inline constexpr int LaborBit = 8;
inline constexpr int BandingBit = 16;
inline constexpr int OtherItemsBit = 32;
inline constexpr int MaterialTypeField = 11;
inline constexpr int NominalValueField = 28;

// The stock rows of one milled kind (sheet goods, dimensioned or rough lumber) over the
// database's list and the columns of that kind's grid.
template <class T, class S, class Material>
std::unique_ptr<IteratorStrategy> StockRows(const std::vector<CGridColumnInfo<T, S>*>& gridColumns,
                                            const std::vector<std::shared_ptr<Material>>& materials,
                                            int kindBit)
{
    GridColumnMap<T, S> columns(gridColumns);
    const bool lumber = kindBit != SheetGoodsBit;
    if (lumber)
        columns.Remove(NominalValueField);
    return std::make_unique<GridStockRowIterator<Material, T, S>>(
        materials, std::move(columns),
        [kindBit](const Material& material, const typename S::ItemRef& row, int fieldId, CString& text) {
            if (fieldId == MaterialTypeField)
            {
                text = MaterialFieldTexts::MaterialType(kindBit);
                return true;
            }
            if constexpr (requires { row->GetNominalSize(); })
                if (kindBit != SheetGoodsBit &&
                    MaterialFieldTexts::NominalSize(row->GetNominalSize(), fieldId, text))
                    return true;
            return MaterialFieldTexts::MilledMaterial(material, fieldId, kindBit == SheetGoodsBit,
                                                      kindBit != RoughLumberBit, text);
        });
}

// The materials of one item kind (labor, other items, banding) over the database's list and
// the columns of the kind's grid.
template <class Material, class T, class S>
std::unique_ptr<IteratorStrategy> Items(const std::vector<CGridColumnInfo<T, S>*>& gridColumns,
                                        const std::vector<std::shared_ptr<Material>>& materials, int kindBit)
{
    return std::make_unique<GridItemIterator<Material, S, T>>(
        materials, GridColumnMap<T, S>(gridColumns),
        [kindBit](const Material& material, int fieldId, CString& text) {
            if (fieldId == MaterialTypeField)
            {
                text = MaterialFieldTexts::MaterialType(kindBit);
                return true;
            }
            if constexpr (requires { material.GetCategory(); })
                return MaterialFieldTexts::OtherItem(material, fieldId, text);
            return false;
        });
}
} // namespace GridMaterialIterators
