/*
 * Turns the text of a material-type cell into a MaterialTypeName by comparing it with resource
 * texts. ClassifyMaterialType trims the text and walks the Kinds table, and Names tests one
 * resource id at a time. IsMilledTypeName then groups the results.
 */
#include "import/MaterialTypeNames.h"

#include "foundation/ResourceText.h"

#include <initializer_list>
#include <utility>

namespace
{
struct KindTexts
{
    MaterialTypeName kind;
    std::initializer_list<int> ids;
};

// Searched from top to bottom, so a text listed under two kinds would go to the upper one.
const KindTexts Kinds[] = {
    {MaterialTypeName::RoughLumber, {4207, 4346, 4347, 4348, 4349}},
    {MaterialTypeName::DimLumber, {4205, 4309, 4310, 4311, 4312, 508}},
    {MaterialTypeName::SheetGood, {4209, 4355, 4356, 4357, 4358}},
    {MaterialTypeName::Primary, {4206, 4343}},
    {MaterialTypeName::Secondary, {4208, 4353}},
    {MaterialTypeName::OtherItems, {5039, 4338, 4339, 4340, 4341}},
    {MaterialTypeName::Labor, {5037, 4326, 4327}},
};

bool Names(const CString& text, int id)
{
    for (CString candidate : {GetResourceText(id), GetResourceHeaderText(id)})
    {
        candidate.Trim();
        // An empty resource text is passed over, so it can never count as a name.
        if (!candidate.IsEmpty() && text.CompareNoCase(candidate) == 0)
            return true;
    }
    return false;
}
} // namespace

MaterialTypeName ClassifyMaterialType(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return MaterialTypeName::Blank;
    for (const KindTexts& kind : Kinds)
        for (int id : kind.ids)
            if (Names(trimmed, id))
                return kind.kind;
    return MaterialTypeName::Unknown;
}

// Primary and Secondary count as milled although they name no specific kind; Blank and Unknown do
// not.
bool IsMilledTypeName(MaterialTypeName name)
{
    switch (name)
    {
    case MaterialTypeName::RoughLumber:
    case MaterialTypeName::DimLumber:
    case MaterialTypeName::SheetGood:
    case MaterialTypeName::Primary:
    case MaterialTypeName::Secondary:
        return true;
    default:
        return false;
    }
}
