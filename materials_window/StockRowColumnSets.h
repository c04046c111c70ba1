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

// The unit choices are the manager's; the columns read them on every fill.
StockColumns<IDLSC> MakeDimLumberColumns(const CString* unitChoices);
StockColumns<IRLSC> MakeRoughLumberColumns(const CString* unitChoices);
StockColumns<ISGSC> MakeSheetGoodColumns(const CString* unitChoices);
StockColumns<CNonMilledMaterial> MakeOtherItemColumns(const CString* unitChoices);
StockColumns<CLaborMaterial> MakeLaborCostColumns();

// The name a new or renamed other item or labor rate takes: the text itself when no other material
// of the list bears it (letter case ignored), else the text with " (1)", " (2)" ... the first free.
CString MakeUniqueOtherItemName(const CString& text, const CNonMilledMaterial* self);
CString MakeUniqueLaborName(const CString& text, const CLaborMaterial* self);
