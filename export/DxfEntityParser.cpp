/*
 * Reads DXF entities out of a flat list of group pairs. SelectFor looks at the pair that names the
 * type, works out where that entity ends and returns a parser bound to that range. Parse then
 * finds its groups by code and moves the caller's position to the end of the range, even when it
 * returns null, so reading can go on after a malformed entity. The parsers keep positions into the
 * list, which must stay alive and unchanged until Parse has run.
 */
#include "export/DxfEntityParser.h"

#include "export/DxfEntities.h"

#include <charconv>
#include <cmath>

namespace Dxf
{
namespace
{
// Codes are compared as text, so the pairs must arrive without padding: "  0" would not match.
constexpr const wchar_t* EntityStartCode = L"0";

bool IsEntityStart(const DxfGroupPair& pair)
{
    return pair.code == EntityStartCode;
}

bool IsEntityStart(const DxfGroupPair& pair, const wchar_t* type)
{
    return pair.code == EntityStartCode && pair.value.CompareNoCase(type) == 0;
}

// From the position up to the next pair that starts an entity, or the end.
DxfEntityParser::Position NextEntityStart(DxfEntityParser::Position first, DxfEntityParser::Position last)
{
    while (first != last && !IsEntityStart(*first))
        ++first;
    return first;
}

bool ParseBulge(const CString& text, double& bulge)
{
    std::string narrow;
    for (const wchar_t ch : text.str())
        if (ch != L' ' && ch != L'\t')
        {
            // Narrowing would turn some other characters into digits: U+0131 would become 0x31,
            // which is "1".
            if (ch > 0x7f)
                return false;
            narrow.push_back(static_cast<char>(ch));
        }
    // std::from_chars does not accept a leading plus sign.
    if (!narrow.empty() && narrow.front() == '+')
        narrow.erase(0, 1);
    // std::from_chars also accepts "inf" and "nan", hence the check for a finite value.
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), bulge);
    return !narrow.empty() && error == std::errc() && end == narrow.data() + narrow.size() &&
           std::isfinite(bulge);
}
} // namespace

// The position must stand on the pair that starts an entity; its value is taken as the type
// without checking the code. Null means that no pair follows it.
std::unique_ptr<DxfEntityParser> DxfEntityParser::SelectFor(const DxfPairList& section, Position position,
                                                            DxfUnit unit)
{
    const Position end = section.end();
    if (position == end || std::next(position) == end)
        return nullptr;
    const CString& type = position->value;
    const Position first = std::next(position);
    if (type.CompareNoCase(L"POLYLINE") == 0)
    {
        // A polyline runs over its vertices and ends with its SEQEND pair; any other entity
        // that starts before one ends it, so a missing or odd SEQEND swallows nothing after it.
        Position last = first;
        // With POLYLINE, VERTEX, VERTEX, SEQEND, CIRCLE this stops at SEQEND, and the step below
        // moves on to CIRCLE. That step begins one pair later, since SEQEND is itself a group 0
        // and would end the search at once.
        while (last != end && (!IsEntityStart(*last) || IsEntityStart(*last, L"VERTEX")))
            ++last;
        // The SEQEND's own groups (its layer) belong to the polyline too.
        if (last != end && IsEntityStart(*last, L"SEQEND"))
            last = NextEntityStart(std::next(last), end);
        return std::make_unique<PolylineEntityParser>(first, last, unit);
    }
    const Position last = NextEntityStart(first, end);
    if (type.CompareNoCase(L"CIRCLE") == 0)
        return std::make_unique<CircleParser>(first, last, unit);
    // An unfamiliar type still gets a parser, so the caller can step over it like any other
    // entity.
    return std::make_unique<UnknownEntityParser>(first, last, unit);
}

// The first match wins and later groups with the same code are ignored. Returning last means not
// found.
DxfEntityParser::Position DxfEntityParser::FindCode(Position first, Position last, const wchar_t* code)
{
    for (; first != last; ++first)
        if (first->code == code)
            return first;
    return last;
}

// False covers both a missing group and a value that does not parse; callers treat the two alike.
bool DxfEntityParser::ReadLength(Position first, Position last, const wchar_t* code, CDimension& length) const
{
    const Position found = FindCode(first, last, code);
    return found != last && ParseDxfLength(found->value, m_unit, length);
}

bool DxfEntityParser::ReadText(Position first, Position last, const wchar_t* code, CString& text)
{
    const Position found = FindCode(first, last, code);
    if (found == last)
        return false;
    text = found->value;
    return true;
}

bool DxfEntityParser::ParseVertex(Position first, Position last, Vertex3DEntity& vertex) const
{
    CString layer;
    DxfPoint3D point;
    if (!ReadText(first, last, L"8", layer) || !ReadLength(first, last, L"10", point.x) ||
        !ReadLength(first, last, L"20", point.y) || !ReadLength(first, last, L"30", point.z))
        return false;
    // Replaces the whole vertex, which also sets the bulge to zero before the optional group 42 is
    // looked up.
    vertex = Vertex3DEntity(layer, point);
    CString bulge;
    // The reset is needed because a refused text such as "0.5x" has already put 0.5 into the
    // bulge. A bad bulge costs the curve, not the vertex.
    if (ReadText(first, last, L"42", bulge) && !ParseBulge(bulge, vertex.Bulge))
        vertex.Bulge = 0.0;
    return true;
}

std::shared_ptr<DxfEntity> CircleParser::Parse(Position& position)
{
    position = m_last;
    auto circle = std::make_shared<CircleEntity>();
    if (!ReadText(m_first, m_last, L"8", circle->Layer) ||
        !ReadLength(m_first, m_last, L"10", circle->Center.x) ||
        !ReadLength(m_first, m_last, L"20", circle->Center.y) ||
        !ReadLength(m_first, m_last, L"30", circle->Center.z) ||
        !ReadLength(m_first, m_last, L"40", circle->Radius))
        return nullptr;
    // Thickness is optional: if it is missing or unreadable, the flag is false and the value goes
    // back to its default.
    circle->HasThickness = ReadLength(m_first, m_last, L"39", circle->Thickness);
    if (!circle->HasThickness)
        circle->Thickness = CDimension();
    // The result is ignored because a missing colour just stays empty, and an empty colour is not
    // written out again.
    ReadText(m_first, m_last, L"62", circle->Color);
    return circle;
}

std::shared_ptr<DxfEntity> PolylineEntityParser::Parse(Position& position)
{
    position = m_last;
    // The polyline's own groups stand before its first vertex; a vertex's flags or z are not
    // the polyline's.
    const Position ownEnd = NextEntityStart(m_first, m_last);
    auto polyline = std::make_shared<PolylineEntity>();
    if (!ReadText(m_first, ownEnd, L"8", polyline->Layer))
        return nullptr;
    polyline->HasThickness = ReadLength(m_first, ownEnd, L"39", polyline->Thickness);
    if (!polyline->HasThickness)
        polyline->Thickness = CDimension();
    polyline->HasElevation = ReadLength(m_first, ownEnd, L"30", polyline->Elevation);
    if (!polyline->HasElevation)
        polyline->Elevation = CDimension();
    ReadText(m_first, ownEnd, L"70", polyline->Flags);
    ReadText(m_first, ownEnd, L"6", polyline->Linetype);
    ReadText(m_first, ownEnd, L"62", polyline->Color);

    // Each turn starts on a group 0 pair and moves to the next one, so the loop always advances.
    // SEQEND or the end of the range stops it, and a polyline without vertices is still returned.
    for (Position at = ownEnd; at != m_last;)
    {
        if (!IsEntityStart(*at, L"VERTEX"))
            break;
        const Position first = std::next(at);
        // A VERTEX pair with no groups after it ends the list and does not fail the polyline.
        if (first == m_last)
            break;
        const Position last = NextEntityStart(first, m_last);
        Vertex3DEntity vertex;
        // One bad vertex rejects the whole polyline, since leaving it out would join its
        // neighbours and change the outline.
        if (!ParseVertex(first, last, vertex))
            return nullptr;
        polyline->Vertices.push_back(vertex);
        at = last;
    }
    return polyline;
}

std::shared_ptr<DxfEntity> VertexEntityParser::Parse(Position& position)
{
    position = m_last;
    auto vertex = std::make_shared<Vertex3DEntity>();
    if (!ParseVertex(m_first, m_last, *vertex))
        return nullptr;
    return vertex;
}

std::shared_ptr<DxfEntity> UnknownEntityParser::Parse(Position& position)
{
    position = m_last;
    // An object and not null, so the caller can tell an entity to be ignored from one that failed
    // to parse.
    return std::make_shared<UnknownEntity>();
}
} // namespace Dxf
