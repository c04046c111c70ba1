#pragma once

#include <memory>
#include <vector>

class IDLSC;
class IRLSC;
class ISGSC;

// Which database stock row a bill-of-materials row books its inventory on. The rows compared are
// the project's row named by the bill and the rows of the database material of the same name.
namespace StockRowDifference
{
inline constexpr unsigned UnitCost = 0x1;
inline constexpr unsigned Notes = 0x2;
inline constexpr unsigned CanBuyMore = 0x4;
inline constexpr unsigned Unlimited = 0x8;
inline constexpr unsigned OffCut = 0x10;
inline constexpr unsigned Taxable2 = 0x20;
inline constexpr unsigned Taxable1 = 0x40;
inline constexpr unsigned Markup = 0x80;
inline constexpr unsigned Vendor = 0x100;
inline constexpr unsigned Bin = 0x200;
inline constexpr unsigned NominalWidth = 0x400;
inline constexpr unsigned NominalThickness = 0x800;
// Differences below this still count as an exact match.
inline constexpr unsigned ExactLimit = 0x20;
} // namespace StockRowDifference

// The sum of the bits of what differs; a smaller mask is a closer match.
template <class Row>
unsigned StockRowDifferenceMask(const Row& bomRow, const Row& candidate);
// Same thickness, pricing unit and trimmed size (rough lumber has no trimmed size).
template <class Row>
bool SameStockSize(const Row& bomRow, const Row& candidate);
// Same size and no difference but unit cost, notes and the three inventory flags.
template <class Row>
bool ExactStockMatch(const Row& bomRow, const Row& candidate);
// Unlimited, or what earlier lines left of the inventory covers the quantity.
template <class Row>
bool HasInventoryFor(const Row& candidate, double quantity);

// The closest database row of the right size (exact: of no difference that counts); when
// reducing, one whose inventory covers the quantity first. None when no row qualifies.
template <class Row>
std::shared_ptr<Row> FindStockRowForAdjustment(const Row& bomRow,
                                               const std::vector<std::shared_ptr<Row>>& rows, bool increase,
                                               double quantity, bool exact);

extern template unsigned StockRowDifferenceMask<IDLSC>(const IDLSC&, const IDLSC&);
extern template unsigned StockRowDifferenceMask<IRLSC>(const IRLSC&, const IRLSC&);
extern template unsigned StockRowDifferenceMask<ISGSC>(const ISGSC&, const ISGSC&);
extern template bool SameStockSize<IDLSC>(const IDLSC&, const IDLSC&);
extern template bool SameStockSize<IRLSC>(const IRLSC&, const IRLSC&);
extern template bool SameStockSize<ISGSC>(const ISGSC&, const ISGSC&);
extern template bool ExactStockMatch<IDLSC>(const IDLSC&, const IDLSC&);
extern template bool ExactStockMatch<IRLSC>(const IRLSC&, const IRLSC&);
extern template bool ExactStockMatch<ISGSC>(const ISGSC&, const ISGSC&);
extern template bool HasInventoryFor<IDLSC>(const IDLSC&, double);
extern template bool HasInventoryFor<IRLSC>(const IRLSC&, double);
extern template bool HasInventoryFor<ISGSC>(const ISGSC&, double);
extern template std::shared_ptr<IDLSC>
FindStockRowForAdjustment<IDLSC>(const IDLSC&, const std::vector<std::shared_ptr<IDLSC>>&, bool, double,
                                 bool);
extern template std::shared_ptr<IRLSC>
FindStockRowForAdjustment<IRLSC>(const IRLSC&, const std::vector<std::shared_ptr<IRLSC>>&, bool, double,
                                 bool);
extern template std::shared_ptr<ISGSC>
FindStockRowForAdjustment<ISGSC>(const ISGSC&, const std::vector<std::shared_ptr<ISGSC>>&, bool, double,
                                 bool);
