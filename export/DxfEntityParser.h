#pragma once

#include "export/DxfNumber.h"
#include "project/DxfDrawing.h"

#include <map>
#include <memory>
#include <vector>

// One group of a DXF file: its code with the white space around it removed, its value as read.
struct DxfGroupPair
{
    CString code;
    CString value;
};

using DxfPairList = std::vector<DxfGroupPair>;
// Section name (exact) to the pairs between the pair naming it and its ENDSEC pair.
using DxfSectionMap = std::map<CString, DxfPairList>;

namespace Dxf
{
class Vertex3DEntity;

// Reads one entity from the pairs of its range of a section; the range starts after the pair
// naming the entity's type.
class DxfEntityParser
{
public:
    using Position = DxfPairList::const_iterator;

    DxfEntityParser(Position first, Position last, DxfUnit unit) : m_first(first), m_last(last), m_unit(unit)
    {
    }
    virtual ~DxfEntityParser() = default;

    // The entity, or none when a required group is missing or not a number; the position moves
    // to the end of the range either way.
    virtual std::shared_ptr<DxfEntity> Parse(Position& position) = 0;

    // The parser for the entity whose type pair stands at the position; none when that pair is
    // the section's last.
    static std::unique_ptr<DxfEntityParser> SelectFor(const DxfPairList& section, Position position,
                                                      DxfUnit unit);

protected:
    Position FindCode(const wchar_t* code) const { return FindCode(m_first, m_last, code); }
    static Position FindCode(Position first, Position last, const wchar_t* code);
    bool ReadLength(Position first, Position last, const wchar_t* code, CDimension& length) const;
    static bool ReadText(Position first, Position last, const wchar_t* code, CString& text);
    bool ParseVertex(Position first, Position last, Vertex3DEntity& vertex) const;

    Position m_first;
    Position m_last;
    DxfUnit m_unit;
};

class CircleParser : public DxfEntityParser
{
public:
    using DxfEntityParser::DxfEntityParser;
    std::shared_ptr<DxfEntity> Parse(Position& position) override;
};

class PolylineEntityParser : public DxfEntityParser
{
public:
    using DxfEntityParser::DxfEntityParser;
    std::shared_ptr<DxfEntity> Parse(Position& position) override;
};

class VertexEntityParser : public DxfEntityParser
{
public:
    using DxfEntityParser::DxfEntityParser;
    std::shared_ptr<DxfEntity> Parse(Position& position) override;
};

class UnknownEntityParser : public DxfEntityParser
{
public:
    using DxfEntityParser::DxfEntityParser;
    std::shared_ptr<DxfEntity> Parse(Position& position) override;
};
} // namespace Dxf
