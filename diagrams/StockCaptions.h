#pragma once

#include "platform/core/CString.h"

#include <memory>

class DisplayDiagram;
class StockSpec;

// The caption texts put above or beside a displayed diagram, one small function per item.
namespace StockCaptions
{
// "Bin: " and the row's bin.
CString FormatBin(const StockSpec& stock);
// "Vendor: " and the row's vendor; the label comes from the grid texts with the flag.
CString FormatVendor(const StockSpec& stock, bool gridLabel);
// Material name, ": " and the row's size.
CString FormatMaterialAndSize(const StockSpec& stock);
// "[A3] " then the material and size.
CString FormatNameAndStock(const StockSpec& stock, const CString& letters, int number);
CString FormatKerfCaption(const StockSpec& stock);
CString FormatPartPaddingCaption(const StockSpec& stock);
// "Stock Trim: " the end trim, "::", the side trim and a blank.
CString FormatStockTrim(const StockSpec& stock);
CString FormatDiagramNofM(int n, int m);
CString FormatThisSizeNofM(int n, int m);
// Final or rough cut dimensions, as the layouts show sizes.
CString FormatDimensionsKind();
}

// The captions that depend on one displayed copy.
class DiagramStockCaption
{
public:
    explicit DiagramStockCaption(std::shared_ptr<DisplayDiagram> copy) : m_copy(std::move(copy)) {}

    // "Grain: " and None, Horizontal (the copy is shown turned) or Vertical.
    CString FormatGrain(bool gridLabel) const;
    // The current layout style's name and a blank.
    CString FormatLayoutStyle() const;
    // "Qty this diag.: " and the number of identical copies.
    CString FormatQuantity() const;
    // "Waste: " and the waste in percent with one decimal.
    CString FormatWaste() const;

private:
    std::shared_ptr<DisplayDiagram> m_copy;
};
