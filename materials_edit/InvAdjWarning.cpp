/*
 * Turns one material and one of its size rows into the display texts of an inventory warning. The
 * three overloads feed a shared template, which reads the parts that differ between row types
 * through StockRowValues. Flags set at the end say which fields do not apply to the material's
 * type.
 */
#include "materials_edit/InvAdjWarning.h"

#include "foundation/CMarkup.h"
#include "foundation/ResourceText.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialType.h"
#include "materials_edit/StockRowValues.h"

namespace
{
constexpr int TextYes = 4550;
constexpr int TextNo = 4547;

CString YesNo(bool yes)
{
    return GetResourceText(yes ? TextYes : TextNo);
}

// Any type code other than the two lumber kinds reads as sheet good.
int KindText(int typeCode)
{
    switch (typeCode)
    {
    case MaterialType::DimLumber:
        return TextId::KindDimLumber;
    case MaterialType::RoughLumber:
        return TextId::KindRoughLumber;
    default:
        return TextId::KindSheetGood;
    }
}

template <class M, class Row>
void Fill(InvAdjWarning& warning, const M& material, const Row& row)
{
    using Values = StockRowValues<Row>;
    warning.materialType = GetResourceText(KindText(material.GetTypeCode()));
    warning.materialName = material.GetName();
    // Side A of the size is the width and side B the length; trim A goes to the top and bottom
    // field, trim B to the left and right one.
    const TrimmedSize& size = Values::Size(row);
    warning.thickness = Values::Thickness(row).Format();
    warning.width = size.GetSizeA().Format();
    warning.length = size.GetSizeB().Format();
    warning.tbTrim = size.GetTrimA().Format();
    warning.lrTrim = size.GetTrimB().Format();
    warning.units = Values::UnitText(row);
    // A row may have no nominal thickness, and below it may have no vendor; either gives an empty
    // text.
    const auto& nominal = Values::Nominal(row);
    warning.nominalThickness = nominal ? nominal->GetName() : CString();
    warning.nominalWidth = Values::NominalWidth(row).Format();
    warning.bin = row.GetBin();
    const auto vendor = row.GetVendor();
    warning.vendor = vendor ? vendor->GetDisplayName() : CString();
    warning.markup = row.GetMarkup().FormatText();
    warning.tax1 = YesNo(row.IsTaxable1());
    warning.tax2 = YesNo(row.IsTaxable2());
    // Hidden fields are filled all the same; only these flags tell them apart. Rough lumber, for
    // example, hides both the trims and the nominal width, while dimensioned lumber shows both.
    warning.hideNominalThickness = !material.UsesNominalSizes();
    warning.hideNominalWidth = material.GetTypeCode() != MaterialType::DimLumber;
    warning.hideTrims = material.GetTypeCode() == MaterialType::RoughLumber;
}
} // namespace

void FillInvAdjWarning(InvAdjWarning& warning, const CRoughLumber& material, const IRLSC& row)
{
    Fill(warning, material, row);
}

void FillInvAdjWarning(InvAdjWarning& warning, const CDimLumber& material, const IDLSC& row)
{
    Fill(warning, material, row);
}

void FillInvAdjWarning(InvAdjWarning& warning, const CSheetGoodEx& material, const ISGSC& row)
{
    Fill(warning, material, row);
}
