#pragma once

// One column of a stock-row grid (the size and cost rows of a material, other items, labor rates),
// made of what it does with its field rather than a class of its own: how the field reads as text
// and number, how a typed or chosen value goes into the row copy, how a copied or imported field
// goes into a new row, and what the cell adds to its look (warning colour, read-only grey, note
// mark).

#include "commands/GDMStorage.h"
#include "foundation/CParseField.h"
#include "foundation/ResourceText.h"
#include "grids/CGridColumnInfo.h"
#include "grids/CellLooks.h"
#include "grids/CellResultCode.h"
#include "grids/FieldColumn.h"
#include "materials/IBasicStockInfo.h"
#include "platform/grid/CUGCell.h"

#include <functional>
#include <memory>
#include <utility>

template <class T>
struct StockColumnHooks
{
    int fieldId = 0;
    int headingId = 0;
    FieldKind kind = FieldKind::Text;
    bool importTarget = true;
    bool editableWhenPinned = true;
    // The column that carries the row's note mark.
    bool noteMark = false;
    // The notes column: never shown, never offered, travels with copy, paste and print.
    bool notesColumn = false;

    std::function<CString(const T&)> text;
    // The value for sorting and for the copied field's number; none for plain texts.
    std::function<double(const T&)> number;
    // Replaces the comparison by text or number.
    std::function<int(const T&, const T&)> compare;
    // Typed text (line feeds removed) into the row copy; a CellResultCode.
    std::function<int(T& copy, const CString& text, const T& stored)> setText;
    // A drop-list choice or a check box into the row copy; a CellResultCode.
    std::function<int(T& copy, const CUGCell& cell, const T& stored)> setCell;
    // A pasted (flags 2) or imported field into a new row.
    std::function<bool(T& row, const CParseField& field, unsigned flags)> setField;
    // Replaces the copied field of text and number.
    std::function<void(const T&, CParseField&)> getField;
    // What the cell adds after its text: colours, read-only, other texts.
    std::function<void(const T&, CUGCell&)> decorate;
    std::function<CString()> choices;
};

template <class T>
class StockRowColumn : public CGridColumnInfo<T, GDMStorageSP<T>>
{
public:
    using Base = CGridColumnInfo<T, GDMStorageSP<T>>;
    using Row = typename Base::Row;

    explicit StockRowColumn(StockColumnHooks<T> hooks) : m_hooks(std::move(hooks)) {}

    const StockColumnHooks<T>& Hooks() const { return m_hooks; }
    void SetNoteCellType(int type) { m_noteType = type; }
    int GetNoteCellType() const { return m_noteType; }

    int GetFieldId() const override { return m_hooks.fieldId; }
    bool IsImportTarget() const override { return m_hooks.importTarget; }
    CString GetHeaderText() const override { return GetResourceHeaderText(m_hooks.headingId); }
    // A clone starts without the grid's note cell type, as a freshly made column.
    std::unique_ptr<Base> Clone() const override { return std::make_unique<StockRowColumn>(m_hooks); }
    bool IsEditableWhenPinned() const override { return m_hooks.editableWhenPinned; }
    bool IsTextColumn() const override { return m_hooks.notesColumn; }
    bool IsListedInColumnMenu() const override { return !m_hooks.notesColumn; }
    bool IsAlwaysHidden() const override { return m_hooks.notesColumn; }

    short GetAlignment() const override
    {
        switch (m_hooks.kind)
        {
        case FieldKind::Length:
            return CellLooks::LengthAlignment();
        case FieldKind::Count:
        case FieldKind::Money:
            return CellLooks::NumberAlignment;
        case FieldKind::Check:
            return CellLooks::MarkAlignment;
        default:
            return CellLooks::TextAlignment;
        }
    }

    void FillCell(const Row& row, CUGCell* cell) const override
    {
        const CString text = m_hooks.text(*row);
        switch (m_hooks.kind)
        {
        case FieldKind::Text:
            cell->SetText(text);
            cell->SetCellTypeEx(UGCT_NORMALSINGLELINE);
            break;
        case FieldKind::Check:
            CellLooks::FillCheck(*cell, text);
            break;
        case FieldKind::DropList:
            CellLooks::FillDropList(*cell, text, m_hooks.choices ? m_hooks.choices() : CString());
            break;
        default:
            CellLooks::FillNumberText(*cell, text, GetAlignment());
            break;
        }
        if (m_hooks.noteMark)
            CellLooks::AddNote(*cell, static_cast<const IBasicStockInfo&>(*row).GetSpecialNotes(),
                               m_noteType);
        if (m_hooks.decorate)
            m_hooks.decorate(*row, *cell);
    }

    int Compare(const Row& a, const Row& b) const override
    {
        if (m_hooks.compare)
            return m_hooks.compare(*a, *b);
        if (m_hooks.number)
            return CellLooks::CompareNumbers(m_hooks.number(*a), m_hooks.number(*b));
        return CellLooks::CompareTexts(m_hooks.text(*a), m_hooks.text(*b));
    }

    int SetFromText(const Row& copy, const CString& text, CWnd* /*editor*/, const Row& stored) override
    {
        if (!m_hooks.setText)
            return CellResultCode::Invalid;
        return m_hooks.setText(*copy, CellLooks::WithoutLineFeeds(text), *stored);
    }
    int SetFromCell(const Row& copy, const CUGCell& cell, const Row& stored) override
    {
        if (!m_hooks.setCell)
            return CellResultCode::Invalid;
        return m_hooks.setCell(*copy, cell, *stored);
    }
    bool SetFromField(const Row& row, const CParseField& field, unsigned flags) override
    {
        return m_hooks.setField ? m_hooks.setField(*row, field, flags) : true;
    }
    void GetFieldValue(const Row& row, CParseField& field) const override
    {
        field.Reset();
        if (m_hooks.getField)
        {
            m_hooks.getField(*row, field);
        }
        else
        {
            field.m_text = m_hooks.text(*row);
            field.m_flags = CParseField::TextFlag;
            if (m_hooks.number)
            {
                field.m_number = m_hooks.number(*row);
                field.m_flags |= CParseField::NumberFlag;
            }
        }
        field.m_alignment = GetAlignment();
    }

private:
    StockColumnHooks<T> m_hooks;
    int m_noteType = -1;
};

// The stock-row columns by name: what a column does is the hooks it is built with, its name is its
// type, kept by Clone.
enum class StockColumnName
{
    DLNomSize,
    DLActThick,
    DLActWidth,
    DLNomWidth,
    DLLength,
    DLUnitCost,
    DLUnits,
    DLInventory,
    DLCanBuyMore,
    DLOffCut,
    RLNomSize,
    RLActThick,
    RLUnitCost,
    RLUnits,
    RLYield,
    RLInventory,
    RLCanBuyMore,
    SGActThick,
    SGWidth,
    SGLength,
    SGUnitCost,
    SGUnits,
    SGInventory,
    SGCanBuyMore,
    SGOffCut,
    NMItem,
    NMUnitCost,
    NMUnits,
    LaborType,
    LaborUnitCost,
    Bin,
    LRTrim,
    TBTrim,
    Markup,
    Taxable,
    Vendor,
    SpecialNotes
};

template <class T, StockColumnName Name>
class NamedStockColumn final : public StockRowColumn<T>
{
public:
    using StockRowColumn<T>::StockRowColumn;
    std::unique_ptr<typename StockRowColumn<T>::Base> Clone() const override
    {
        return std::make_unique<NamedStockColumn>(this->Hooks());
    }
};
