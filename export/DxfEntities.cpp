/*
 * Gives circles, vertices and polylines three outward forms: DXF text made of code and value
 * lines, a versioned binary archive, and a flat list of parse fields. The entity methods combine
 * shared helpers for the base members and for points, and a polyline hands each form on to its
 * vertices. Neither the archive nor the field list names its members, so a reader must take them
 * in exactly the order the writer used. Rotation and translation change x and y in place and leave
 * z alone.
 */
#include "export/DxfEntities.h"

#include "export/DxfNumber.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/ParseFieldList.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Dxf
{
namespace
{
// Written twice for a circle or polyline, once before the base members and once before the class's
// own, so raising it changes the number in both places.
constexpr unsigned EntityVersion = 1;
constexpr unsigned PointVersion = 1;
// Version 2 of a vertex adds its bulge; a straight vertex is still written as version 1.
constexpr unsigned StraightVertexVersion = 1;
constexpr unsigned BulgedVertexVersion = 2;

constexpr int TypeCode = 0;
constexpr int LinetypeCode = 6;
constexpr int LayerCode = 8;
constexpr int XCode = 10;
constexpr int YCode = 20;
// Also carries a polyline's elevation, which is then written without groups 10 and 20.
constexpr int ZCode = 30;
constexpr int ThicknessCode = 39;
constexpr int RadiusCode = 40;
constexpr int BulgeCode = 42;
constexpr int ColorCode = 62;
constexpr int FollowsCode = 66;
constexpr int FlagsCode = 70;

// Group 0 has to come first, because the parser takes every pair up to the next 0 as part of this
// entity. The layer is written even when empty, since the parser rejects a known entity that has
// no group 8.
void AppendCommon(std::wstring& text, const DxfEntity& entity, const wchar_t* type)
{
    AppendDxfGroup(text, TypeCode, type);
    AppendDxfGroup(text, LayerCode, entity.Layer);
}

void AppendColor(std::wstring& text, const DxfEntity& entity)
{
    if (!entity.Color.IsEmpty())
        AppendDxfGroup(text, ColorCode, entity.Color);
}

// The flag decides, not the value, so a thickness given explicitly as zero is still written.
void AppendThickness(std::wstring& text, const DxfEntity& entity)
{
    if (entity.HasThickness)
        AppendDxfGroup(text, ThicknessCode, entity.Thickness);
}

void AppendPoint3D(std::wstring& text, const DxfPoint3D& point)
{
    AppendDxfGroup(text, XCode, point.x);
    AppendDxfGroup(text, YCode, point.y);
    AppendDxfGroup(text, ZCode, point.z);
}

// Handles both directions, so the two branches must be changed together.
void SerializeBase(DxfEntity& entity, ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(EntityVersion)).WriteString(entity.Layer).WriteString(entity.Color);
        ar.WriteBool(entity.HasThickness);
        // Stored even when HasThickness is false, which keeps the layout the same for every
        // entity.
        entity.Thickness.Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, EntityVersion);
    ar.ReadString(entity.Layer).ReadString(entity.Color).ReadBool(entity.HasThickness);
    entity.Thickness.Serialize(ar);
}

// Each point carries its own version number ahead of its three lengths, separate from the version
// of the entity around it.
void SerializePoint(DxfPoint3D& point, ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ar.WriteInt(static_cast<int>(PointVersion));
    else
        ReadSchemaVersion(ar, PointVersion);
    point.x.Serialize(ar);
    point.y.Serialize(ar);
    point.z.Serialize(ar);
}

using ParseFieldList::AddLength;
using ParseFieldList::AddNumber;
using ParseFieldList::AddText;
using ParseFieldList::ReadBool;
using ParseFieldList::ReadLength;
using ParseFieldList::ReadNumber;
using ParseFieldList::ReadText;

void StoreBase(const DxfEntity& entity, std::vector<CParseField>& fields)
{
    AddText(fields, entity.Layer);
    AddText(fields, entity.Color);
    AddNumber(fields, entity.HasThickness ? 1.0 : 0.0);
    AddLength(fields, entity.Thickness);
}

// The && chain reads in the order of StoreBase and stops at the first field that fails. Members
// read before that keep their new values, so a false result means a partly filled entity.
bool LoadBase(DxfEntity& entity, const std::vector<CParseField>& fields, size_t& position)
{
    return ReadText(fields, position, entity.Layer) && ReadText(fields, position, entity.Color) &&
           ReadBool(fields, position, entity.HasThickness) && ReadLength(fields, position, entity.Thickness);
}

void StorePoint(const DxfPoint3D& point, std::vector<CParseField>& fields)
{
    AddLength(fields, point.x);
    AddLength(fields, point.y);
    AddLength(fields, point.z);
}

bool LoadPoint(DxfPoint3D& point, const std::vector<CParseField>& fields, size_t& position)
{
    return ReadLength(fields, position, point.x) && ReadLength(fields, position, point.y) &&
           ReadLength(fields, position, point.z);
}

void RotatePoint(DxfPoint3D& point, const DxfRotation& rotation)
{
    rotation.Apply(point.x, point.y);
}

void TranslatePoint(DxfPoint3D& point, const DxfPoint2D& offset)
{
    point.x += offset.x;
    point.y += offset.y;
}
} // namespace

namespace
{
// The code line without a number conversion or a temporary string.
void AppendCode(std::wstring& text, int code)
{
    // Room for the ten digits and the sign of a 32-bit int. The digits are filled in from the
    // back, because the remainders come out lowest digit first.
    wchar_t digits[12];
    wchar_t* end = digits + 12;
    wchar_t* at = end;
    unsigned value = static_cast<unsigned>(code < 0 ? -code : code);
    // The test stands at the end so that code 0 still gives one digit. For 62 the first pass
    // stores 2, the second puts 6 before it, and the line reads "62".
    do
    {
        *--at = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (code < 0)
        *--at = L'-';
    text.append(at, end);
    text += L'\n';
}
} // namespace

// The value must not be null and must fit on one line: it is appended as it stands, and a line
// break inside it would shift every code and value after it.
void AppendDxfGroup(std::wstring& text, int code, const wchar_t* value)
{
    AppendCode(text, code);
    text += value;
    text += L'\n';
}

void AppendDxfGroup(std::wstring& text, int code, const CString& value)
{
    AppendCode(text, code);
    text += value.str();
    text += L'\n';
}

void AppendDxfGroup(std::wstring& text, int code, const CDimension& value)
{
    AppendCode(text, code);
    AppendDxfNumber(text, value);
    text += L'\n';
}

void AppendDxfPoint(std::wstring& text, const CDimension& x, const CDimension& y)
{
    AppendDxfGroup(text, XCode, x);
    AppendDxfGroup(text, YCode, y);
    AppendDxfGroup(text, ZCode, CDimension());
}

// Circle.

std::shared_ptr<DxfEntity> CircleEntity::Clone() const
{
    return std::make_shared<CircleEntity>(*this);
}

// The top of the circle lies one radius above its centre: with y at 3 and a radius of 2 the result
// is 5.
CDimension CircleEntity::GetMaxY() const
{
    return Center.y + Radius;
}

CDimension CircleEntity::GetMaxX() const
{
    return Center.x + Radius;
}

// The optional colour and thickness drop out when unset, but the centre's three groups and the
// radius are written unconditionally, because the parser refuses a circle that lacks one of them.
void CircleEntity::AppendDxfText(std::wstring& text) const
{
    AppendCommon(text, *this, L"CIRCLE");
    AppendColor(text, *this);
    AppendThickness(text, *this);
    AppendPoint3D(text, Center);
    AppendDxfGroup(text, RadiusCode, Radius);
}

CString CircleEntity::ToDxfText() const
{
    std::wstring text;
    AppendDxfText(text);
    return CString(text);
}

void CircleEntity::Rotate(const DxfRotation& rotation)
{
    RotatePoint(Center, rotation);
}

void CircleEntity::Translate(const DxfPoint2D& offset)
{
    TranslatePoint(Center, offset);
}

// Three version numbers end up in a stored circle: one before the base members, one here, and one
// inside the centre point. Each must be read back even though nothing here branches on it.
void CircleEntity::Serialize(ArchiveWrapper& ar)
{
    SerializeBase(*this, ar);
    if (ar.IsStoring())
        ar.WriteInt(static_cast<int>(EntityVersion));
    else
        ReadSchemaVersion(ar, EntityVersion);
    SerializePoint(Center, ar);
    Radius.Serialize(ar);
}

void CircleEntity::StoreValues(std::vector<CParseField>& fields) const
{
    StoreBase(*this, fields);
    StorePoint(Center, fields);
    AddLength(fields, Radius);
}

bool CircleEntity::LoadValues(const std::vector<CParseField>& fields, size_t& position)
{
    return LoadBase(*this, fields, position) && LoadPoint(Center, fields, position) &&
           ReadLength(fields, position, Radius);
}

// Vertex.

std::shared_ptr<DxfEntity> Vertex3DEntity::Clone() const
{
    return std::make_shared<Vertex3DEntity>(*this);
}

void Vertex3DEntity::AppendDxfText(std::wstring& text) const
{
    AppendCommon(text, *this, L"VERTEX");
    AppendPoint3D(text, Position);
    // A zero bulge is a straight edge and is left out; the parser gives a vertex without group 42
    // the same zero.
    if (Bulge != 0.0)
    {
        // std::to_chars writes the shortest text that reads back as the same double and uses a
        // point whatever the locale. The longest such text has 24 characters, so 32 suffice. A
        // half circle has a quarter angle of 45 degrees, a bulge of 1, and is written as "42" and
        // "1".
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Bulge);
        AppendCode(text, BulgeCode);
        if (error == std::errc())
            text.append(buffer, end);
        // Ends the value line even if the conversion gave nothing, so that codes and values stay
        // paired.
        text += L'\n';
    }
}

CString Vertex3DEntity::ToDxfText() const
{
    std::wstring text;
    AppendDxfText(text);
    return CString(text);
}

void Vertex3DEntity::Rotate(const DxfRotation& rotation)
{
    RotatePoint(Position, rotation);
}

void Vertex3DEntity::Translate(const DxfPoint2D& offset)
{
    TranslatePoint(Position, offset);
}

void Vertex3DEntity::Serialize(ArchiveWrapper& ar)
{
    SerializeBase(*this, ar);
    if (ar.IsStoring())
    {
        // One test picks both the version and whether the double follows. If the two disagreed,
        // the reader would take the bulge for the start of the next item.
        const bool bulged = Bulge != 0.0;
        ar.WriteInt(static_cast<int>(bulged ? BulgedVertexVersion : StraightVertexVersion));
        SerializePoint(Position, ar);
        if (bulged)
            ar.WriteDouble(Bulge);
        return;
    }
    const unsigned version = ReadSchemaVersion(ar, BulgedVertexVersion);
    SerializePoint(Position, ar);
    // Cleared first because version 1 holds no bulge, and the object being loaded may still have
    // one from earlier use.
    Bulge = 0.0;
    if (version >= BulgedVertexVersion)
        ar.ReadDouble(Bulge);
}

void Vertex3DEntity::StoreValues(std::vector<CParseField>& fields) const
{
    StoreBase(*this, fields);
    StorePoint(Position, fields);
}

bool Vertex3DEntity::LoadValues(const std::vector<CParseField>& fields, size_t& position)
{
    return LoadBase(*this, fields, position) && LoadPoint(Position, fields, position);
}

// Polyline.

std::shared_ptr<DxfEntity> PolylineEntity::Clone() const
{
    // The vertices are held by value, so the copy has its own and moving it leaves this polyline
    // unchanged.
    return std::make_shared<PolylineEntity>(*this);
}

// The search starts from a default dimension, which is therefore also the result for a polyline
// without vertices.
CDimension PolylineEntity::GetMaxY() const
{
    CDimension most;
    for (const auto& vertex : Vertices)
        most = std::max(most, vertex.Position.y, CDimension::ExactLess());
    return most;
}

CDimension PolylineEntity::GetMaxX() const
{
    CDimension most;
    for (const auto& vertex : Vertices)
        most = std::max(most, vertex.Position.x, CDimension::ExactLess());
    return most;
}

// The polyline's own groups must all stand before the first vertex: the parser stops looking for
// them at the next group 0.
void PolylineEntity::AppendDxfText(std::wstring& text) const
{
    AppendCommon(text, *this, L"POLYLINE");
    if (!Linetype.IsEmpty())
        AppendDxfGroup(text, LinetypeCode, Linetype);
    AppendColor(text, *this);
    // Group 66 with value 1 announces that vertex entities follow. It is written even when the
    // list is empty.
    AppendDxfGroup(text, FollowsCode, L"1");
    AppendThickness(text, *this);
    if (HasElevation)
        AppendDxfGroup(text, ZCode, Elevation);
    if (!Flags.IsEmpty())
        AppendDxfGroup(text, FlagsCode, Flags);
    for (const auto& vertex : Vertices)
        vertex.AppendDxfText(text);
    // Closes the vertex list. The parser looks for this pair to tell where the polyline ends.
    AppendDxfGroup(text, TypeCode, L"SEQEND");
}

CString PolylineEntity::ToDxfText() const
{
    std::wstring text;
    AppendDxfText(text);
    return CString(text);
}

// Only the vertices turn; the elevation is a height, which a turn in the plane does not affect.
void PolylineEntity::Rotate(const DxfRotation& rotation)
{
    for (auto& vertex : Vertices)
        vertex.Rotate(rotation);
}

void PolylineEntity::Translate(const DxfPoint2D& offset)
{
    for (auto& vertex : Vertices)
        vertex.Translate(offset);
}

void PolylineEntity::Serialize(ArchiveWrapper& ar)
{
    SerializeBase(*this, ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(static_cast<int>(EntityVersion))
            .WriteString(Flags)
            .WriteString(Linetype)
            .WriteBool(HasElevation);
        // Stored whether or not HasElevation is set, so the vertex count that follows has a fixed
        // place.
        Elevation.Serialize(ar);
        // The count goes ahead of the vertices because nothing marks their end in the archive.
        ar.WriteInt(static_cast<int>(Vertices.size()));
        for (auto& vertex : Vertices)
            vertex.Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, EntityVersion);
    ar.ReadString(Flags).ReadString(Linetype).ReadBool(HasElevation);
    Elevation.Serialize(ar);
    int count = 0;
    ar.ReadInt(count);
    // Zero is valid and gives an empty polyline; a negative count cannot come from the storing
    // branch.
    if (count < 0)
        ThrowBadSchema(ar);
    // Loading into a polyline already in use replaces its vertices instead of adding to them.
    Vertices.clear();
    // Read one at a time: a corrupt count ends at the file's end, not in a huge allocation.
    for (int i = 0; i < count; ++i)
    {
        Vertex3DEntity vertex;
        vertex.Serialize(ar);
        Vertices.push_back(vertex);
    }
}

void PolylineEntity::StoreValues(std::vector<CParseField>& fields) const
{
    StoreBase(*this, fields);
    AddText(fields, Flags);
    AddText(fields, Linetype);
    AddNumber(fields, HasElevation ? 1.0 : 0.0);
    AddLength(fields, Elevation);
    AddNumber(fields, static_cast<double>(Vertices.size()));
    for (const auto& vertex : Vertices)
        vertex.StoreValues(fields);
}

bool PolylineEntity::LoadValues(const std::vector<CParseField>& fields, size_t& position)
{
    // Numbers in the field list are doubles, so the count is read as one.
    double count = 0.0;
    if (!LoadBase(*this, fields, position) || !ReadText(fields, position, Flags) ||
        !ReadText(fields, position, Linetype) || !ReadBool(fields, position, HasElevation) ||
        !ReadLength(fields, position, Elevation) || !ReadNumber(fields, position, count) || count < 0)
        return false;
    Vertices.clear();
    // The counter is a double too, so a count beyond the range of int needs no conversion. A count
    // larger than the data ends at the first vertex that fails to load.
    for (double i = 0; i < count; ++i)
    {
        Vertex3DEntity vertex;
        // The vertices read so far stay in the list, so after a false result the polyline should
        // be dropped.
        if (!vertex.LoadValues(fields, position))
            return false;
        Vertices.push_back(vertex);
    }
    return true;
}
} // namespace Dxf
