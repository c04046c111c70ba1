/*
 * Turns field mappings into what the mapping grid shows and turns the user's choices back into
 * mappings. BuildRows hands out the map's own shared records, so an edit through a row changes the
 * format it came from. Column captions act as both display text and key: ColumnText looks one up
 * by index, and SetColumnFromText finds the index again from the text, so both need the same
 * caption list in column order. No state is kept between calls.
 */
#include "import/ImportColumnMapping.h"

#include "foundation/ResourceText.h"

namespace
{
namespace Text
{
constexpr int Skip = 4359;
constexpr int Column = 4300;
} // namespace Text

// The largest unsigned value lies past the end of any caption or example list, so ColumnText and
// ExampleText return an empty text for it.
constexpr unsigned NoColumn = static_cast<unsigned>(-1);
constexpr int MaterialTypeField = 11;
constexpr int UnitsField = 37;
constexpr int FirstCutField = 44;
constexpr int LayoutStyleField = 45;

std::vector<CString> Texts(std::initializer_list<int> ids)
{
    std::vector<CString> texts{CString()};
    for (int id : ids)
        texts.push_back(GetResourceText(id));
    return texts;
}
} // namespace

namespace ImportColumnMapping
{
Rows BuildRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter)
{
    Rows rows;
    // The map is ordered by field id, which gives the rows their order. Null records are passed
    // over, and an empty filter accepts every record that passes the other tests.
    for (const auto& [id, mapping] : mappings)
        if (mapping && mapping->IsEnabled() && mapping->IsListed() && !mapping->IsCustom() &&
            (!filter || filter(*mapping)))
            rows.push_back(mapping);
    return rows;
}

CString SkipText()
{
    return GetResourceText(Text::Skip);
}

CString BuildChoices(const std::vector<CString>& captions)
{
    CString choices = SkipText() + L"\n";
    for (const CString& caption : captions)
        choices += caption + L"\n";
    return choices;
}

CString ColumnCaption(const std::vector<CString>& firstLine, size_t column, bool headerRow)
{
    if (headerRow)
        return column < firstLine.size() ? firstLine[column] : CString();
    CString caption;
    // Column indexes start at 0 but are shown from 1, so index 2 gets the number 3.
    caption.Format(L"%s %d", GetResourceText(Text::Column).GetString(), static_cast<int>(column + 1));
    return caption;
}

CString ColumnText(const ImportFieldMetaData& mapping, const std::vector<CString>& captions)
{
    if (mapping.UsesDefault())
        return SkipText();
    return mapping.GetColumn() < captions.size() ? captions[mapping.GetColumn()] : CString();
}

CString ExampleText(const ImportFieldMetaData& mapping, const std::vector<CString>& examples)
{
    if (mapping.UsesDefault())
        return CString();
    return mapping.GetColumn() < examples.size() ? examples[mapping.GetColumn()] : CString();
}

void SetColumnFromText(ImportFieldMetaData& mapping, const CString& text,
                       const std::vector<CString>& captions)
{
    if (text == SkipText())
    {
        mapping.SetUseDefault(true);
        return;
    }
    mapping.SetUseDefault(false);
    // Cleared before the search, so a text that matches no caption doesn't leave the earlier
    // column mapped. With equal captions the lowest index wins.
    mapping.SetColumn(NoColumn);
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i] == text)
        {
            mapping.SetColumn(static_cast<unsigned>(i));
            return;
        }
}

std::vector<CString> DefaultChoices(int fieldId)
{
    switch (fieldId)
    {
    case MaterialTypeField:
        return Texts({4207, 4205, 4209, 462, 5037, 5039});
    case FirstCutField:
        return Texts({4513, 4516, 4510});
    case LayoutStyleField:
        return Texts({4430, 4429, 4428, 4427, 4426});
    case UnitsField:
        return Texts({5055, 5056, 5057, 5058, 5062, 5063, 5064, 5066, 5067, 5065, 4574, 4569, 4587,
                      4581, 4564, 4586, 4563, 4585, 4571, 4577, 4578, 4570, 4566, 4582, 4584, 4576,
                      4583, 4580, 4565, 4588, 4589, 4573, 4568, 4591, 4579, 4590, 4567, 4575});
    default:
        return {};
    }
}

void AutoMap(ImportFieldMetaData& mapping, const std::vector<CString>& firstLine)
{
    CString caption = mapping.GetCaption();
    caption.Trim();
    // A header text only has to contain the caption: "Part Width" matches the caption " Width "
    // once it is trimmed. The leftmost match wins, and two fields may map to the same column.
    for (size_t i = 0; i < firstLine.size(); ++i)
        if (firstLine[i].Find(caption) != -1)
        {
            mapping.SetUseDefault(false);
            mapping.SetColumn(static_cast<unsigned>(i));
            return;
        }
    mapping.SetUseDefault(true);
}

bool HasSomethingToImport(const Rows& rows)
{
    for (const auto& row : rows)
        if (!row->UsesDefault() || !row->GetDefaultText().IsEmpty())
            return true;
    return false;
}
} // namespace ImportColumnMapping
