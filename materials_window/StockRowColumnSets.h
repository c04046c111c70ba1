#pragma once

// The column set of each stock-row kind, in the order the grid shows it first.

#include "materials_window/StockRowColumn.h"

#include <memory>
#include <vector>

class IDLSC;
class IRLSC;
class ISGSC;
class CNonMilledMaterial;
class CLaborMaterial;

template <class T>
using StockColumns = std::vector<std::unique_ptr<StockRowColumn<T>>>;

// The columns of one kind each; the shared ones are in SharedStockColumns.h.
using CColInfoDLNomSize = NamedStockColumn<IDLSC, StockColumnName::DLNomSize>;
using CColInfoDLActThick = NamedStockColumn<IDLSC, StockColumnName::DLActThick>;
using CColInfoDLActWidth = NamedStockColumn<IDLSC, StockColumnName::DLActWidth>;
using CColInfoDLNomWidth = NamedStockColumn<IDLSC, StockColumnName::DLNomWidth>;
using CColInfoDLLength = NamedStockColumn<IDLSC, StockColumnName::DLLength>;
using CColInfoDLUnitCost = NamedStockColumn<IDLSC, StockColumnName::DLUnitCost>;
using CColInfoDLUnits = NamedStockColumn<IDLSC, StockColumnName::DLUnits>;
using CColInfoDLInventory = NamedStockColumn<IDLSC, StockColumnName::DLInventory>;
using CColInfoDLCanBuyMore = NamedStockColumn<IDLSC, StockColumnName::DLCanBuyMore>;
using CColInfoDLOffCut = NamedStockColumn<IDLSC, StockColumnName::DLOffCut>;
using CColInfoRLNomSize = NamedStockColumn<IRLSC, StockColumnName::RLNomSize>;
using CColInfoRLActThick = NamedStockColumn<IRLSC, StockColumnName::RLActThick>;
using CColInfoRLUnitCost = NamedStockColumn<IRLSC, StockColumnName::RLUnitCost>;
using CColInfoRLUnits = NamedStockColumn<IRLSC, StockColumnName::RLUnits>;
using CColInfoRLYield = NamedStockColumn<IRLSC, StockColumnName::RLYield>;
using CColInfoRLInventory = NamedStockColumn<IRLSC, StockColumnName::RLInventory>;
using CColInfoRLCanBuyMore = NamedStockColumn<IRLSC, StockColumnName::RLCanBuyMore>;
using CColInfoSGActThick = NamedStockColumn<ISGSC, StockColumnName::SGActThick>;
using CColInfoSGWidth = NamedStockColumn<ISGSC, StockColumnName::SGWidth>;
using CColInfoSGLength = NamedStockColumn<ISGSC, StockColumnName::SGLength>;
using CColInfoSGUnitCost = NamedStockColumn<ISGSC, StockColumnName::SGUnitCost>;
using CColInfoSGUnits = NamedStockColumn<ISGSC, StockColumnName::SGUnits>;
using CColInfoSGInventory = NamedStockColumn<ISGSC, StockColumnName::SGInventory>;
using CColInfoSGCanBuyMore = NamedStockColumn<ISGSC, StockColumnName::SGCanBuyMore>;
using CColInfoSGOffCut = NamedStockColumn<ISGSC, StockColumnName::SGOffCut>;
using CColInfoNMItem = NamedStockColumn<CNonMilledMaterial, StockColumnName::NMItem>;
using CColInfoNMUnitCost = NamedStockColumn<CNonMilledMaterial, StockColumnName::NMUnitCost>;
using CColInfoNMUnits = NamedStockColumn<CNonMilledMaterial, StockColumnName::NMUnits>;
using CColInfoLaborType = NamedStockColumn<CLaborMaterial, StockColumnName::LaborType>;
using CColInfoLaborUnitCost = NamedStockColumn<CLaborMaterial, StockColumnName::LaborUnitCost>;

// The unit choices are the manager's; the columns read them on every fill.
StockColumns<IDLSC> MakeDimLumberColumns(const CString* unitChoices);
StockColumns<IRLSC> MakeRoughLumberColumns(const CString* unitChoices);
StockColumns<ISGSC> MakeSheetGoodColumns(const CString* unitChoices);
StockColumns<CNonMilledMaterial> MakeOtherItemColumns(const CString* unitChoices);
StockColumns<CLaborMaterial> MakeLaborCostColumns();

// The name a new or renamed other item or labor rate takes: the text itself when no other material
// of the list bears it (letter case ignored), else the text with " (1)", " (2)" ... the first free.
CString MakeUniqueNonMilledName(const CString& text, const CNonMilledMaterial* self);
CString MakeUniqueLaborName(const CString& text, const CLaborMaterial* self);
