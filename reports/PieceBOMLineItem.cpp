/*
 * Answers the size, quantity and price questions of a piece-priced row by asking its stock row and
 * that row's pricing scheme, leaving what differs between kinds to Kind. The template bodies are
 * in this source file, so only the kinds instantiated at the end can be used elsewhere; a new kind
 * needs its own line there. The stock row goes to the base class as well as to m_stockRow, and
 * both must refer to the same object.
 */
#include "reports/PieceBOMLineItem.h"

#include "materials/CDimLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/IDLSC.h"
#include "materials/ISGSC.h"
#include "project/CMilledPart.h"
#include "reports/DLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"

// Delegates so that a single default row reaches both the base class and m_stockRow.
template <class Derived, class Kind>
PieceBOMLineItem<Derived, Kind>::PieceBOMLineItem() : PieceBOMLineItem(Kind::CreateDefaultRow())
{
}

// The base class is initialized before the member, so it gets a copy of the pointer and only the
// last use moves it.
template <class Derived, class Kind>
PieceBOMLineItem<Derived, Kind>::PieceBOMLineItem(std::shared_ptr<StockRow> stockRow)
    : StockBOMLineItem(stockRow), m_stockRow(std::move(stockRow))
{
}

template <class Derived, class Kind>
std::shared_ptr<IAdjustableInventory> PieceBOMLineItem<Derived, Kind>::GetAdjustableInventory() const
{
    return m_stockRow;
}

template <class Derived, class Kind>
CString PieceBOMLineItem<Derived, Kind>::GetSizeText() const
{
    return Kind::SizeText(*m_stockRow);
}

template <class Derived, class Kind>
double PieceBOMLineItem<Derived, Kind>::GetPartQuantity(const CMilledPart& part) const
{
    // A stock row may have no scheme; the part then counts as using nothing. Otherwise the scheme
    // gets the rough-cut width and length in inches, in that order.
    const typename Kind::Scheme* scheme = m_stockRow->GetPricingScheme();
    if (!scheme)
        return 0;
    return scheme->GetPartQuantity(part.GetRoughCutWidth().GetInches(), part.GetRoughCutLength().GetInches(),
                                   *m_stockRow);
}

template <class Derived, class Kind>
CMoney PieceBOMLineItem<Derived, Kind>::GetRowUnitCost() const
{
    return m_stockRow->GetUnitCost();
}

template <class Derived, class Kind>
CMoney PieceBOMLineItem<Derived, Kind>::GetRowUnitPrice() const
{
    return m_stockRow->GetUnitPrice();
}

template <class Derived, class Kind>
CMoney PieceBOMLineItem<Derived, Kind>::GetPieceCost() const
{
    const typename Kind::Scheme* scheme = m_stockRow->GetPricingScheme();
    // The scheme's cost of the stock piece, as opposed to the row's unit cost in GetRowUnitCost.
    // Without a scheme it is a default CMoney.
    return scheme ? scheme->GetStockCost(*m_stockRow) : CMoney();
}

template <class Derived, class Kind>
CMoney PieceBOMLineItem<Derived, Kind>::GetPiecePrice() const
{
    const typename Kind::Scheme* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetStockPrice(*m_stockRow) : CMoney();
}

template <class Derived, class Kind>
CString PieceBOMLineItem<Derived, Kind>::GetSchemeUnitText() const
{
    const typename Kind::Scheme* scheme = m_stockRow->GetPricingScheme();
    return scheme ? scheme->GetUnitText() : CString();
}

template <class Derived, class Kind>
CString PieceBOMLineItem<Derived, Kind>::GetPieceUnitText() const
{
    return Kind::PieceUnitText();
}

template <class Derived, class Kind>
std::shared_ptr<IOptimizableSize> PieceBOMLineItem<Derived, Kind>::CreateDefaultRow() const
{
    return Kind::CreateDefaultRow();
}

template <class Derived, class Kind>
bool PieceBOMLineItem<Derived, Kind>::TakeRow(const std::shared_ptr<IOptimizableSize>& row)
{
    // The cast also fails on null. A row of another kind is refused before anything changes, so
    // the present one stays.
    auto typed = std::dynamic_pointer_cast<StockRow>(row);
    if (!typed)
        return false;
    // Both references change together; otherwise size and prices would come from one row while the
    // base class held another.
    m_stockRow = typed;
    SetRow(typed);
    return true;
}

template class PieceBOMLineItem<DLBOMLineItem, DLBOMLineItemKind>;
template class PieceBOMLineItem<SGBOMLineItem, SGBOMLineItemKind>;
