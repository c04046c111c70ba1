/*
 * Reads a part's outline from the lines of a DXF file, taken in pairs of a group code and a value.
 * ReadForPart loads the lines, ParseText splits them into sections, keeps the header as text,
 * finds the unit and has the entity parsers read the entities with it. The result is built in
 * local drawings and handed over only at the end, so a failure at any step leaves the caller's
 * drawing and the part as they were.
 */
#include "export/DxfFileReader.h"

#include "Vaultkeep/FileServices.h"
#include "project/CMilledPart.h"

namespace
{
const CString HeaderSection(L"HEADER");
const CString EntitiesSection(L"ENTITIES");
constexpr const wchar_t* UnitsVariable = L"$INSUNITS";
constexpr const wchar_t* VariableCode = L"9";
constexpr const wchar_t* UnitsValueCode = L"70";

// Walks the lines two at a time; false once they end inside a pair.
class PairCursor
{
public:
    explicit PairCursor(const std::vector<CString>& lines) : m_lines(lines) {}

    bool Next(DxfGroupPair& pair)
    {
        // A single line left at the end is no pair: with five lines, two calls succeed and the
        // third returns false.
        if (m_at + 1 >= m_lines.size())
            return false;
        pair.code = m_lines[m_at];
        // Group codes are often padded with spaces, as in "  0", and are compared with bare
        // numbers later. The value keeps its spaces, since they can belong to a text.
        pair.code.Trim();
        pair.value = m_lines[m_at + 1];
        m_at += 2;
        return true;
    }

private:
    const std::vector<CString>& m_lines;
    size_t m_at = 0;
};

bool IsWord(const DxfGroupPair& pair, const wchar_t* word)
{
    return pair.value.CompareNoCase(word) == 0;
}
} // namespace

bool DxfFileReader::ReadForPart(const CString& fileName, CMilledPart& part)
{
    if (fileName.IsEmpty())
        return true;
    std::vector<CString> lines;
    if (!vaultkeep::FileServices().ReadTextFile(fileName, lines))
        return false;
    DxfDrawing drawing;
    if (!ParseText(lines, drawing))
        return false;
    part.SetDxfOutline(drawing);
    return true;
}

bool DxfFileReader::ParseText(const std::vector<CString>& lines, DxfDrawing& drawing)
{
    DxfSectionMap sections;
    if (!SplitSections(lines, sections))
        return false;
    DxfDrawing read;
    ReadHeaderSection(sections, read);
    if (!ReadEntitiesSection(sections, UnitOf(sections), read))
        return false;
    drawing = read;
    return true;
}

// Succeeds only on reaching EOF; lines that run out earlier, inside a section or between two, mean
// a truncated file and give false. Pairs outside a section are passed over.
bool DxfFileReader::SplitSections(const std::vector<CString>& lines, DxfSectionMap& sections)
{
    PairCursor cursor(lines);
    DxfGroupPair pair;
    if (!cursor.Next(pair))
        return false;
    for (;;)
    {
        if (IsWord(pair, L"EOF"))
            return true;
        if (pair.code == L"0" && IsWord(pair, L"SECTION"))
        {
            DxfGroupPair name;
            if (!cursor.Next(name))
                return false;
            DxfPairList list;
            for (;;)
            {
                if (!cursor.Next(pair))
                    return false;
                if (IsWord(pair, L"ENDSEC"))
                    break;
                list.push_back(pair);
            }
            // Stored under the name exactly as read. A later section of the same name replaces the
            // earlier one.
            sections[name.value] = std::move(list);
        }
        if (!cursor.Next(pair))
            return false;
    }
}

// Writes each pair back as two lines, the form AppendHeaderWithoutUnits in the writer takes apart
// again.
void DxfFileReader::ReadHeaderSection(const DxfSectionMap& sections, DxfDrawing& drawing)
{
    const auto found = sections.find(HeaderSection);
    if (found == sections.end())
        return;
    std::wstring text;
    for (const DxfGroupPair& pair : found->second)
    {
        text += pair.code.str();
        text += L'\n';
        text += pair.value.str();
        text += L'\n';
    }
    drawing.SetHeaderText(CString(text));
}

DxfUnit DxfFileReader::UnitOf(const DxfSectionMap& sections)
{
    const auto found = sections.find(HeaderSection);
    if (found != sections.end())
    {
        const DxfPairList& pairs = found->second;
        // Stops one pair before the end because the value of a variable stands in the pair after
        // its name.
        for (size_t i = 0; i + 1 < pairs.size(); ++i)
        {
            CString value = pairs[i].value;
            if (pairs[i].code != VariableCode)
                continue;
            if (value.Trim() != UnitsVariable || pairs[i + 1].code != UnitsValueCode)
                continue;
            int code = 0;
            DxfUnit unit = DxfUnit::Inches;
            // A value that is no number or names no known unit does not fail the file; the search
            // goes on and ends at the display unit.
            if (ParseDxfInteger(pairs[i + 1].value, code) && DxfUnitFromInsUnits(code, unit))
                return unit;
        }
    }
    return DisplayDxfUnit();
}

bool DxfFileReader::ReadEntitiesSection(const DxfSectionMap& sections, DxfUnit unit, DxfDrawing& drawing)
{
    const auto found = sections.find(EntitiesSection);
    // A file without entities is accepted and gives an empty drawing, unlike one whose entities
    // were all skipped.
    if (found == sections.end() || found->second.empty())
        return true;
    const DxfPairList& list = found->second;
    size_t skipped = 0;
    for (auto position = list.begin(); position != list.end();)
    {
        auto parser = Dxf::DxfEntityParser::SelectFor(list, position, unit);
        if (!parser)
            return false;
        // Parse moves the position to the end of the entity's range. This is the loop's only step
        // forward, so a parser that left the position alone would keep it running forever.
        auto entity = parser->Parse(position);
        if (!entity)
            return false;
        if (entity->IsKept())
            drawing.AddEntity(entity);
        else
            ++skipped;
    }
    // An outline made only of entities that cannot be kept (lines, arcs, light polylines) would
    // be attached empty and quietly exported as a plain rectangle.
    return !(drawing.IsEmpty() && skipped > 0);
}
