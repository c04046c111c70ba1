/*
 * Builds the caption texts for a diagram from resource strings and the values of its stock or of
 * one displayed copy. Labelled and NofM do the shared assembly, and the public functions choose
 * the label and fetch the value. Functions taking a StockSpec need no displayed copy, while the
 * DiagramStockCaption methods dereference the copy they were given, so it must not be null.
 * Nothing is cached, so each call reflects the current preferences and values.
 */
#include "diagrams/StockCaptions.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/StockSpec.h"
#include "foundation/EnumTexts.h"
#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "materials/CSawSetupEx.h"
#include "materials/CVendor.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialPrefs.h"

namespace
{
constexpr int BinText = 4453;
constexpr int VendorGridText = 50;
constexpr int VendorText = 4456;
constexpr int DiagramNofMText = 4418;
constexpr int ThisSizeNofMText = 3031;
constexpr int FinalCutText = 4742;
constexpr int RoughCutText = 4743;
constexpr int ActualDimensionsPref = 2030;
constexpr int GrainGridText = 23;
constexpr int GrainText = 5168;
constexpr int NoGrainText = 5171;
constexpr int HorizontalText = 5169;
constexpr int VerticalText = 5170;
constexpr int KerfText = 4421;
constexpr int PaddingText = 4424;
constexpr int StockTrimText = 5126;
constexpr int QuantityText = 4423;
constexpr int WasteText = 4425;
constexpr int WasteDecimals = 1;
constexpr double Percent = 100.0;

const CString LabelSeparator = L": ";
const CString Blank = L" ";

CString Labelled(int labelId, const CString& value)
{
    return GetResourceText(labelId) + LabelSeparator + value;
}

// The resource's "%1 ... %2" pattern with both numbers in.
CString NofM(int textId, int n, int m)
{
    // With n = 2 and m = 5, a pattern such as "%1 of %2" becomes "2 of 5". Replacing by marker
    // rather than by position lets a translated text put the two numbers in either order.
    CString text = GetResourceText(textId);
    CString first;
    first.Format(L"%d", n);
    CString second;
    second.Format(L"%d", m);
    text.Replace(L"%1", first);
    text.Replace(L"%2", second);
    return text;
}
}

namespace StockCaptions
{
CString FormatBin(const StockSpec& stock)
{
    // A stock without a row still gets its label, followed by an empty value.
    return Labelled(BinText, stock.GetStockSize() ? stock.GetStockSize()->GetBin() : CString());
}

CString FormatVendor(const StockSpec& stock, bool gridLabel)
{
    const auto& row = stock.GetStockSize();
    // Either the row or its vendor may be absent, and both cases end in the label with an empty
    // name.
    const auto vendor = row ? row->GetVendor() : nullptr;
    return Labelled(gridLabel ? VendorGridText : VendorText, vendor ? vendor->GetName() : CString());
}

CString FormatMaterialAndSize(const StockSpec& stock)
{
    return stock.GetMaterialName() + LabelSeparator + stock.GetSizeDescription();
}

CString FormatNameAndStock(const StockSpec& stock, const CString& letters, int number)
{
    CString name;
    // The wide string pointer is passed explicitly because Format takes variadic arguments.
    // Letters "A" and number 3 give "[A3] ".
    name.Format(L"[%ls%d] ", letters.GetString(), number);
    return name + FormatMaterialAndSize(stock);
}

CString FormatKerfCaption(const StockSpec& stock)
{
    return GetResourceText(KerfText) + Blank + stock.GetSawSetup().GetKerf().Format();
}

CString FormatPartPaddingCaption(const StockSpec& stock)
{
    return GetResourceText(PaddingText) + Blank + stock.GetSawSetup().GetPadding().Format();
}

CString FormatStockTrim(const StockSpec& stock)
{
    // The trim along the length comes first and the trim along the width second.
    return Labelled(StockTrimText, stock.GetLRTrim().Format() + L"::" + stock.GetTBTrim().Format() + Blank);
}

CString FormatDiagramNofM(int n, int m)
{
    return NofM(DiagramNofMText, n, m);
}

CString FormatThisSizeNofM(int n, int m)
{
    return NofM(ThisSizeNofMText, n, m);
}

CString FormatDimensionsKind()
{
    // An unset preference counts as true and so gives the final cut text.
    return GetResourceText(MaterialPrefs::GetBool(ActualDimensionsPref, true) ? FinalCutText : RoughCutText);
}
}

CString DiagramStockCaption::FormatGrain(bool gridLabel) const
{
    int value = NoGrainText;
    // Rotation matters only for a material with grain; without it the text stays at no grain
    // however the copy is turned.
    if (m_copy->HasGrain())
        value = m_copy->IsRotated() ? HorizontalText : VerticalText;
    return Labelled(gridLabel ? GrainGridText : GrainText, GetResourceText(value));
}

CString DiagramStockCaption::FormatLayoutStyle() const
{
    return LayoutStyleText(m_copy->GetCurrentGeoStyle()) + Blank;
}

CString DiagramStockCaption::FormatQuantity() const
{
    CString text;
    // The count belongs to the stack that holds the copy, so it changes when copies are split off
    // or merged back.
    text.Format(L"%ls %d", GetResourceText(QuantityText).GetString(), m_copy->GetStack()->GetCount());
    return text;
}

CString DiagramStockCaption::FormatWaste() const
{
    return GetResourceText(WasteText) + Blank +
           FormatNumber(m_copy->GetWasteRatio() * Percent, WasteDecimals, true) + L"%";
}
