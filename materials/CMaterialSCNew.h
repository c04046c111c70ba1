/*
 * Puts a new stock row on a sheet good, dimensional lumber or rough lumber material as a command
 * that can be undone. The StockRowKind specialisation for the material class supplies the hint
 * words and the update info at compile time, so one command body serves all three kinds. Do
 * appends the row, Undo takes it off and Redo puts it back, both through the material.
 */
#pragma once

#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DLSCUpdateInfo.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialCmd.h"
#include "materials/MaterialTexts.h"
#include "materials/RoughLumberSizeCostUpdateInfo.h"
#include "materials/SGSizeCostUpdateInfo.h"
#include "materials/StockRowChangeHints.h"

#include <memory>

// SC: size-cost, the stock rows of a milled material.
// What adding a row to each milled kind reports.
template <class M>
struct StockRowKind;

// The primary template is only declared, so CMaterialSCNew fails to compile for a material class
// that has no specialisation.
template <>
struct StockRowKind<CSheetGoodEx>
{
    static constexpr uint64_t WordA = GetSGSCEditHintBits();
    static constexpr uint64_t WordB = GetSGSCRowHintBits();
    static std::shared_ptr<DomainUpdateInfo> Info(const std::shared_ptr<CSheetGoodEx>& m,
                                                  const std::shared_ptr<ISGSC>& r)
    {
        return SGSizeCostUpdateInfo::ForNewRow(m, r);
    }
};

template <>
struct StockRowKind<CDimLumber>
{
    static constexpr uint64_t WordA = GetDLSCEditHintBits();
    static constexpr uint64_t WordB = GetDLSCRowHintBits();
    static std::shared_ptr<DomainUpdateInfo> Info(const std::shared_ptr<CDimLumber>& m,
                                                  const std::shared_ptr<IDLSC>& r)
    {
        return MakeDLSCNewRowUpdateInfo(m, r);
    }
};

template <>
struct StockRowKind<CRoughLumber>
{
    static constexpr uint64_t WordA = GetRLSCEditHintBits();
    static constexpr uint64_t WordB = GetRLSCRowHintBits();
    static std::shared_ptr<DomainUpdateInfo> Info(const std::shared_ptr<CRoughLumber>& m,
                                                  const std::shared_ptr<IRLSC>& r)
    {
        return RoughLumberSizeCostUpdateInfo::ForNewRow(m, r);
    }
};

// Adds one stock row to a milled material.
template <class M, class Row>
class CMaterialSCNew : public MaterialCmd
{
public:
    // The base is initialised before the members, so Info still sees both pointers; they are moved
    // from only afterwards.
    CMaterialSCNew(std::shared_ptr<M> material, std::shared_ptr<Row> row)
        : MaterialCmd(static_cast<uint32_t>(StockRowKind<M>::WordA), 0,
                      static_cast<uint32_t>(StockRowKind<M>::WordB), 0, StockRowKind<M>::Info(material, row)),
          m_material(std::move(material)), m_row(std::move(row))
    {
    }

    CString GetDescription() const override { return MaterialText(TextId::NewSizeCost); }
    void Do() override
    {
        DoExecute();
        m_material->GetStockRows().push_back(m_row);
        ListInGrid();
    }
    void Undo() override
    {
        DoUndo();
        m_material->RemoveSizeCost(m_row);
    }
    void Redo() override
    {
        DoRedo();
        m_material->RestoreSizeCost(m_row);
        ListInGrid();
    }

private:
    // Called after the row is on the material, in Do and Redo; Undo has no row left to select.
    void ListInGrid() { GetHint().template GetGridHint<Row>()->SelectRows({m_row}); }

    // Shared ownership keeps the removed row alive after Undo, so Redo restores the same object.
    std::shared_ptr<M> m_material;
    std::shared_ptr<Row> m_row;
};
