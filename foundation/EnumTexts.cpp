/*
 * Maps small enumeration values to resource texts, builds drop-down lists from them and reads
 * texts back into values. Reading works in two ways: the functions that return a value search
 * tables of id and value pairs that are filled once, while the kind tests look up the resource
 * texts on each call and compare both the plain and the header form. The ids in the switches,
 * lists and tables have to agree, or a chosen entry reads back as another value or none.
 */
#include "foundation/EnumTexts.h"

#include "foundation/ResourceBase.h"
#include "foundation/ResourceText.h"

#include <initializer_list>
#include <vector>

namespace
{

CString ChoiceList(std::initializer_list<int> ids)
{
    CString list;
    for (int id : ids)
    {
        list += GetResourceText(id);
        list += _T('\n');
    }
    return list;
}

CString HeaderText(int id)
{
    if (ResourceBase* provider = GetResourceProvider())
        return provider->GetHeaderText(id);
    return GetResourceText(id);
}

bool MatchesAny(const CString& text, std::initializer_list<int> ids)
{
    for (int id : ids)
    {
        if (MatchesResourceText(text, id))
            return true;
    }
    return false;
}

struct TextValue
{
    CString text;
    int value;
};

std::vector<TextValue> TakeTexts(std::initializer_list<std::pair<int, int>> idValues)
{
    std::vector<TextValue> texts;
    for (const auto& [id, value] : idValues)
        texts.push_back({GetResourceText(id), value});
    return texts;
}

// The first entry wins when two texts are equal, and value is left alone when none matches.
bool FindValue(const std::vector<TextValue>& texts, const CString& text, int& value)
{
    for (const TextValue& entry : texts)
    {
        if (entry.text.CompareNoCase(text) == 0)
        {
            value = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace

CString FirstCutText(int direction)
{
    switch (direction)
    {
    case 1:
        return GetResourceText(4516);
    case 2:
        return GetResourceText(4510);
    default:
        return GetResourceText(4513);
    }
}

CString LayoutStyleText(int style)
{
    switch (style)
    {
    case 1:
        return GetResourceText(4429);
    case 2:
        return GetResourceText(4428);
    case 3:
        return GetResourceText(4427);
    case 4:
        return GetResourceText(4426);
    case 5:
        return GetResourceText(213);
    default:
        return GetResourceText(4430);
    }
}

CString BandingEdgeText(int edge)
{
    switch (edge)
    {
    case 1:
        return GetResourceText(4015);
    case 2:
        return GetResourceText(4025);
    case 3:
        return GetResourceText(4040);
    default:
        return GetResourceText(4021);
    }
}

// The ids stand in value order 0, 1, 2, so an entry's position equals its value.
CString FirstCutChoiceList()
{
    return ChoiceList({4513, 4516, 4510});
}

// Entries run from 0 to 4; style 5 (id 213) is not offered here, yet LayoutStyleFromText reads it.
CString LayoutStyleChoiceList()
{
    return ChoiceList({4430, 4429, 4428, 4427, 4426});
}

// Each id is also listed in one of the kind tests below, for example 4209 in IsSheetGoodKindText,
// so a kind added here needs a test there.
CString MaterialKindChoiceList()
{
    return ChoiceList({4207, 4205, 4209, 462, 5037, 5039});
}

CString UnitChoiceList()
{
    return ChoiceList({5055, 5056, 5057, 5058, 5062, 5063, 5064, 5066, 5067, 5065, 4574, 4569, 4587,
                       4581, 4564, 4586, 4563, 4585, 4571, 4577, 4578, 4570, 4566, 4582, 4584, 4576,
                       4583, 4580, 4565, 4588, 4589, 4573, 4568, 4591, 4579, 4572, 4590, 4567, 4575});
}

bool FirstCutFromText(const CString& text, int& direction)
{
    // Filled by the first call and kept, so the texts of that moment are used from then on.
    static const std::vector<TextValue> texts = TakeTexts({{4513, 0}, {4516, 1}, {4510, 2}});
    if (text.IsEmpty())
    {
        direction = 0;
        return true;
    }
    return FindValue(texts, text, direction);
}

bool LayoutStyleFromText(const CString& text, int& style)
{
    static const std::vector<TextValue> cutStyles = TakeTexts({{4429, 1}, {4428, 2}, {4427, 3}, {4426, 4}});
    static const std::vector<TextValue> otherStyles = TakeTexts({{4430, 0}, {213, 5}});
    // The cut styles are tried before the empty test, so empty text gives 0 only if no cut style
    // matches it.
    if (FindValue(cutStyles, text, style))
        return true;
    if (text.IsEmpty())
    {
        style = 0;
        return true;
    }
    return FindValue(otherStyles, text, style);
}

// Knows just four of the ids in UnitChoiceList; empty text counts as unit 0, and text that matches
// none of the four gives false.
bool LinealUnitFromText(const CString& text, int& unit)
{
    static const std::vector<TextValue> texts = TakeTexts({{4578, 0}, {4570, 1}, {4591, 2}, {4575, 3}});
    if (text.IsEmpty())
    {
        unit = 0;
        return true;
    }
    return FindValue(texts, text, unit);
}

// Only the resource side is trimmed, so text with blanks around it does not match and has to be
// trimmed by the caller.
bool MatchesResourceText(const CString& text, int id)
{
    CString full = GetResourceText(id);
    full.Trim();
    if (!full.IsEmpty() && full.CompareNoCase(text) == 0)
        return true;
    CString header = HeaderText(id);
    header.Trim();
    return !header.IsEmpty() && header.CompareNoCase(text) == 0;
}

bool IsSheetGoodKindText(const CString& text)
{
    return MatchesAny(text, {4209, 4355, 4356, 4357, 4358});
}

bool IsDimLumberKindText(const CString& text)
{
    return MatchesAny(text, {4205, 4309, 4310, 4311, 4312, 508});
}

bool IsRoughLumberKindText(const CString& text)
{
    return MatchesAny(text, {4207, 4346, 4347, 4348, 4349});
}

bool IsLaborKindText(const CString& text)
{
    return MatchesAny(text, {5037, 4326, 4327});
}

bool IsOtherItemsKindText(const CString& text)
{
    return MatchesAny(text, {5039, 4338, 4339, 4340, 4341});
}

bool IsBandingKindText(const CString& text)
{
    return MatchesAny(text, {462, 4});
}

bool IsPrimaryMaterialText(const CString& text)
{
    return MatchesAny(text, {4206, 4343});
}

bool IsSecondaryMaterialText(const CString& text)
{
    return MatchesAny(text, {4208, 4353});
}
