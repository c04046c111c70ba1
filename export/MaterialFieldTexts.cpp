/*
 * Turns material properties into export texts, chosen by numeric field id. The functions that
 * return bool answer true once the field is theirs, even if its text is empty, and on false they
 * leave the text untouched, so a caller can ask one after another. Yes/no values and kind names
 * come from the text resources, lengths from their own formatting.
 */
#include "export/MaterialFieldTexts.h"

#include "foundation/EnumTexts.h"
#include "foundation/ResourceText.h"
#include "materials/CMaterialEx.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CSawSetupEx.h"
#include "materials/GrainInfo.h"
#include "materials/NMCategory.h"

namespace MaterialFieldTexts
{
namespace
{
namespace Field
{
constexpr int MaterialName = 12;
constexpr int NominalValue = 28;
constexpr int NominalDisplay = 29;
constexpr int Category = 36;
constexpr int HasGrain = 39;
constexpr int ForceRotation = 40;
constexpr int LongerHorizontal = 41;
constexpr int Kerf = 42;
constexpr int Padding = 43;
constexpr int FirstCut = 44;
constexpr int LayoutStyle = 45;
} // namespace Field

constexpr int YesText = 4550;
constexpr int NoText = 4547;

struct KindText
{
    int kindBit;
    int textId;
};
// Pairs each single kind bit with the resource id of its name.
constexpr KindText KindTexts[] = {{1, 4209}, {2, 4205}, {4, 4207}, {8, 461}, {16, 462}, {32, 463}};

CString YesNo(bool value)
{
    return GetResourceText(value ? YesText : NoText);
}
} // namespace

// The bit must match exactly: a combined mask such as 3 finds no entry and gives an empty text.
CString MaterialType(int kindBit)
{
    for (const KindText& kind : KindTexts)
        if (kind.kindBit == kindBit)
            return GetResourceText(kind.textId);
    return CString();
}

bool MilledMaterial(const CMaterialEx& material, int fieldId, bool withGrain, bool withSaw, CString& text)
{
    if (fieldId == Field::MaterialName)
    {
        text = material.GetName();
        return true;
    }
    if (withGrain && fieldId >= Field::HasGrain && fieldId <= Field::LongerHorizontal)
    {
        const GrainInfo& grain = material.GetGrainInfo();
        // The order must follow the field ids, since the id minus HasGrain is the index: field 40
        // gives 40 - 39 = 1, the force rotation value.
        const bool values[] = {grain.HasGrain(), grain.GetForceRotation(),
                               grain.GetLongerDimensionHorizontal()};
        text = YesNo(values[fieldId - Field::HasGrain]);
        return true;
    }
    // Grain fields asked for without withGrain also get this far and end as false, here or in the
    // default case.
    if (!withSaw)
        return false;
    const CSawSetupEx& saw = material.GetSawSetup();
    switch (fieldId)
    {
    case Field::Kerf:
        text = saw.GetKerf().Format();
        return true;
    case Field::Padding:
        text = saw.GetPadding().Format();
        return true;
    case Field::FirstCut:
        text = FirstCutText(saw.GetFirstCutDirection());
        return true;
    case Field::LayoutStyle:
        text = LayoutStyleText(saw.GetGeometryStyle());
        return true;
    default:
        return false;
    }
}

bool NominalSize(const std::shared_ptr<CNominalSize>& size, int fieldId, CString& text)
{
    if (fieldId != Field::NominalValue && fieldId != Field::NominalDisplay)
        return false;
    // A row without a nominal size still answers the field, with an empty text.
    if (!size)
        text.Empty();
    else if (fieldId == Field::NominalValue)
        text = size->GetNominalThickness().Format();
    else
        text = L" " + size->GetName();
    return true;
}

bool OtherItem(const CNonMilledMaterial& material, int fieldId, CString& text)
{
    if (fieldId != Field::Category)
        return false;
    const auto& category = material.GetCategory();
    // An item without a category gives an empty text and still counts as answered.
    text = category ? category->GetName() : CString();
    return true;
}
} // namespace MaterialFieldTexts
