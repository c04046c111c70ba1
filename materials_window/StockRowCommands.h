/*
 * Builds three undoable commands that add, remove or change the stock rows of one milled material.
 * Each constructor has StockRowEditKind make the update info for the material's kind and passes it
 * to MaterialCmd along with four 32-bit words that mark what changes. Do, Undo and Redo call the
 * matching MaterialCmd step first and then touch the rows. The commands hold the material and the
 * rows through shared pointers, so a row taken out of the material's list stays alive for a later
 * undo or redo.
 */
#pragma once

// SC: size-cost, the stock rows of a milled material. The undoable commands the stock-row grids run
// on the rows of the shown material: paste rows, delete rows, give one row an edited copy's values.

#include "materials/CDimLumber.h"
#include "materials/CMaterialSCNew.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DLSCUpdateInfo.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialCmd.h"
#include "materials/MilledStockRows.h"
#include "materials/RoughLumberSizeCostUpdateInfo.h"
#include "materials/SGSizeCostUpdateInfo.h"
#include "materials/StockRowChangeHints.h"

#include <memory>
#include <vector>

namespace StockRowCommandText
{
// These numbers are looked up through MaterialText when a description is asked for, so each must
// stay in step with the text table behind it.
inline constexpr int Delete = 4110;
inline constexpr int Edit = 4117;
inline constexpr int Insert = 4121;
// Not a description by itself: it fills the %1 of the Insert text.
inline constexpr int RowTypeName = 4132;
} // namespace StockRowCommandText

// What the row commands of each milled kind report.
template <class M>
struct StockRowEditKind;

// The general template has no body, so a command built for a material kind without a
// specialization does not compile. A new kind needs Row, Rows, Edit, WordA and WordB with these
// same shapes.
template <>
struct StockRowEditKind<CDimLumber>
{
    using Row = IDLSC;
    static std::shared_ptr<DomainUpdateInfo> Rows(const std::shared_ptr<CDimLumber>& m,
                                                  const std::vector<std::shared_ptr<IDLSC>>& rows)
    {
        return MakeDLSCRowsUpdateInfo(m, rows);
    }
    static std::shared_ptr<DomainUpdateInfo> Edit(const std::shared_ptr<CDimLumber>& m, const IDLSC& before,
                                                  const std::shared_ptr<IDLSC>& after)
    {
        return MakeDLSCEditUpdateInfo(m, before, after);
    }
    static uint64_t WordA(const IDLSC& a, const IDLSC& b) { return GetDLSCEditWordA(a, b); }
    static uint64_t WordB(const IDLSC& a, const IDLSC& b) { return GetDLSCEditWordB(a, b); }
};

template <>
struct StockRowEditKind<CSheetGoodEx>
{
    using Row = ISGSC;
    static std::shared_ptr<DomainUpdateInfo> Rows(const std::shared_ptr<CSheetGoodEx>& m,
                                                  const std::vector<std::shared_ptr<ISGSC>>& rows)
    {
        return SGSizeCostUpdateInfo::ForRows(m, rows);
    }
    static std::shared_ptr<DomainUpdateInfo> Edit(const std::shared_ptr<CSheetGoodEx>& m, const ISGSC& before,
                                                  const std::shared_ptr<ISGSC>& after)
    {
        return SGSizeCostUpdateInfo::ForEdit(m, before, after);
    }
    static uint64_t WordA(const ISGSC& a, const ISGSC& b) { return GetSGSCEditWordA(a, b); }
    static uint64_t WordB(const ISGSC& a, const ISGSC& b) { return GetSGSCEditWordB(a, b); }
};

template <>
struct StockRowEditKind<CRoughLumber>
{
    using Row = IRLSC;
    static std::shared_ptr<DomainUpdateInfo> Rows(const std::shared_ptr<CRoughLumber>& m,
                                                  const std::vector<std::shared_ptr<IRLSC>>& rows)
    {
        return RoughLumberSizeCostUpdateInfo::ForRows(m, rows);
    }
    static std::shared_ptr<DomainUpdateInfo> Edit(const std::shared_ptr<CRoughLumber>& m, const IRLSC& before,
                                                  const std::shared_ptr<IRLSC>& after)
    {
        // Unlike the other two kinds, this update info takes the edited row by reference, so the
        // pointer must not be null here.
        return RoughLumberSizeCostUpdateInfo::ForEdit(m, before, *after);
    }
    static uint64_t WordA(const IRLSC& a, const IRLSC& b) { return GetRLSCEditWordA(a, b); }
    static uint64_t WordB(const IRLSC& a, const IRLSC& b) { return GetRLSCEditWordB(a, b); }
};

namespace StockRowCommandDetail
{
// Low and High split a 64-bit change word into the two halves MaterialCmd takes:
// 0x0000000500000003 gives 3 from Low and 5 from High.
inline uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word & 0xFFFFFFFFu);
}
inline uint32_t High(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}
} // namespace StockRowCommandDetail

// Appends pasted rows to the material; the grid selects them.
template <class M, class SC>
class CSCGDMRowPaste : public MaterialCmd
{
public:
    using Rows = std::vector<std::shared_ptr<SC>>;

    // The base is built before the members, so the update info and its row list are made while
    // material and rows are still full; only then are both moved into the members.
    CSCGDMRowPaste(std::shared_ptr<M> material, Rows rows)
        : MaterialCmd(static_cast<uint32_t>(StockRowKind<M>::WordA), 0,
                      static_cast<uint32_t>(StockRowKind<M>::WordB), 0,
                      StockRowEditKind<M>::Rows(material, rows)),
          m_material(std::move(material)), m_rows(std::move(rows))
    {
    }

    CString GetDescription() const override
    {
        // With no rows there is nothing to name, so the description is empty.
        if (m_rows.empty())
            return CString();
        CString text = MaterialText(StockRowCommandText::Insert);
        text.Replace(L"%1", MaterialText(StockRowCommandText::RowTypeName));
        return text;
    }
    void Do() override
    {
        DoExecute();
        for (const auto& row : m_rows)
        {
            // A pasted row may arrive flagged as deleted; the flag is cleared before the row joins
            // the list.
            row->SetDeleted(false);
            m_material->GetStockRows().push_back(row);
        }
        // True only on the first run: Redo passes false, so the hint then still carries the rows
        // but with rowsGiven off.
        Hint(true);
    }
    void Undo() override
    {
        DoUndo();
        // Takes the rows out last to first, the reverse of the order Do appended them.
        for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
            MilledStockRows::Remove(m_material->GetStockRows(), *it);
    }
    void Redo() override
    {
        DoRedo();
        for (const auto& row : m_rows)
            MilledStockRows::Restore(m_material->GetStockRows(), row);
        Hint(false);
    }
    const Rows& GetRows() const { return m_rows; }

private:
    // Fills the grid hint for this row type with the command's own rows; Undo does not call it.
    void Hint(bool select)
    {
        auto& hint = GetHint().template GetGridHint<SC>();
        hint->action = 1;
        hint->rows = m_rows;
        hint->rowsGiven = select;
    }

    std::shared_ptr<M> m_material;
    Rows m_rows;
};

// Takes rows out of the material; undo puts them back at the end, in the order deleted.
template <class M, class SC>
class CMaterialSCDelete : public MaterialCmd
{
public:
    using Rows = std::vector<std::shared_ptr<SC>>;

    CMaterialSCDelete(std::shared_ptr<M> material, Rows rows)
        : MaterialCmd(static_cast<uint32_t>(StockRowKind<M>::WordA), 0,
                      static_cast<uint32_t>(StockRowKind<M>::WordB), 0,
                      StockRowEditKind<M>::Rows(material, rows)),
          m_material(std::move(material)), m_rows(std::move(rows))
    {
    }

    CString GetDescription() const override { return MaterialText(StockRowCommandText::Delete); }
    void Do() override
    {
        DoExecute();
        Remove();
    }
    void Undo() override
    {
        DoUndo();
        for (const auto& row : m_rows)
            MilledStockRows::Restore(m_material->GetStockRows(), row);
    }
    void Redo() override
    {
        DoRedo();
        Remove();
    }

private:
    // Shared by Do and Redo. The list loses the rows but m_rows still owns them, which is what
    // lets Undo restore the same objects.
    void Remove()
    {
        for (const auto& row : m_rows)
            MilledStockRows::Remove(m_material->GetStockRows(), row);
    }

    std::shared_ptr<M> m_material;
    Rows m_rows;
};

// Gives one stock row an edited copy's values; the row stays the same object, so everything that
// refers to it keeps referring to it.
template <class M, class SC>
class CMaterialSCEdit : public MaterialCmd
{
public:
    // Row and edited must both be non-null, as they are dereferenced to work out the words. The
    // words compare the row as it stands now with the copy, so the command has to be made before
    // the row takes any new value.
    CMaterialSCEdit(std::shared_ptr<M> material, std::shared_ptr<SC> row, std::shared_ptr<SC> edited)
        : MaterialCmd(StockRowCommandDetail::Low(StockRowEditKind<M>::WordA(*row, *edited)),
                      StockRowCommandDetail::High(StockRowEditKind<M>::WordA(*row, *edited)),
                      StockRowCommandDetail::Low(StockRowEditKind<M>::WordB(*row, *edited)),
                      StockRowCommandDetail::High(StockRowEditKind<M>::WordB(*row, *edited)),
                      StockRowEditKind<M>::Edit(material, *row, edited)),
          m_material(std::move(material)), m_row(std::move(row)), m_snapshot(m_row->Clone()),
          m_edited(std::move(edited))
    {
    }

    CString GetDescription() const override { return MaterialText(StockRowCommandText::Edit); }
    void Do() override
    {
        DoExecute();
        // Copies values into the existing row instead of swapping the pointer in the list.
        m_row->AssignValues(*m_edited);
    }
    void Undo() override
    {
        DoUndo();
        m_row->AssignValues(*m_snapshot);
    }
    void Redo() override
    {
        DoRedo();
        m_row->AssignValues(*m_edited);
    }

    const std::shared_ptr<SC>& GetRow() const { return m_row; }

private:
    std::shared_ptr<M> m_material;
    std::shared_ptr<SC> m_row;
    // Cloned from m_row, which must therefore stay declared above it, since members are
    // initialized in declaration order. It keeps the values from before the edit, and Undo assigns
    // them back.
    std::shared_ptr<SC> m_snapshot;
    // Read again on every Redo, so the caller must not change this copy after handing it over;
    // otherwise a redo would assign values the change words were not computed from.
    std::shared_ptr<SC> m_edited;
};
