#pragma once

#include "project/DxfDrawing.h"

#include <string>
#include <vector>

namespace Dxf
{
// The entity kinds stored with an outline.
inline constexpr int UnknownKind = 0;
inline constexpr int CircleKind = 1;
inline constexpr int PolylineKind = 3;
inline constexpr int VertexKind = 4;

class CircleEntity : public DxfEntity
{
public:
    CircleEntity() = default;
    explicit CircleEntity(const CString& layer) { Layer = layer; }

    std::shared_ptr<DxfEntity> Clone() const override;
    bool IsKept() const override { return true; }
    CString GetTypeName() const override { return L"CIRCLE"; }
    CDimension GetMaxY() const override;
    CDimension GetMaxX() const override;
    CString ToDxfText() const override;
    void Rotate(const DxfRotation& rotation) override;
    void Translate(const DxfPoint2D& offset) override;
    int GetKind() const override { return CircleKind; }
    void Serialize(ArchiveWrapper& ar) override;
    void StoreValues(std::vector<CParseField>& fields) const override;
    bool LoadValues(const std::vector<CParseField>& fields, size_t& position) override;

    void AppendDxfText(std::wstring& text) const;

    DxfPoint3D Center;
    CDimension Radius;
};

class Vertex3DEntity : public DxfEntity
{
public:
    Vertex3DEntity() = default;
    Vertex3DEntity(const CString& layer, const DxfPoint3D& position) : Position(position) { Layer = layer; }

    std::shared_ptr<DxfEntity> Clone() const override;
    bool IsKept() const override { return true; }
    CString GetTypeName() const override { return L"VERTEX"; }
    CDimension GetMaxY() const override { return Position.y; }
    CDimension GetMaxX() const override { return Position.x; }
    CString ToDxfText() const override;
    void Rotate(const DxfRotation& rotation) override;
    void Translate(const DxfPoint2D& offset) override;
    int GetKind() const override { return VertexKind; }
    void Serialize(ArchiveWrapper& ar) override;
    void StoreValues(std::vector<CParseField>& fields) const override;
    bool LoadValues(const std::vector<CParseField>& fields, size_t& position) override;

    void AppendDxfText(std::wstring& text) const;

    DxfPoint3D Position;
    // Group 42: the arc to the next vertex as the tangent of a quarter of its angle, negative
    // clockwise; kept so that a rounded outline is not written back with straight edges.
    double Bulge = 0.0;
};

class PolylineEntity : public DxfEntity
{
public:
    PolylineEntity() = default;
    explicit PolylineEntity(const CString& layer) { Layer = layer; }

    std::shared_ptr<DxfEntity> Clone() const override;
    bool IsKept() const override { return true; }
    CString GetTypeName() const override { return L"POLYLINE"; }
    CDimension GetMaxY() const override;
    CDimension GetMaxX() const override;
    CString ToDxfText() const override;
    void Rotate(const DxfRotation& rotation) override;
    void Translate(const DxfPoint2D& offset) override;
    int GetKind() const override { return PolylineKind; }
    void Serialize(ArchiveWrapper& ar) override;
    void StoreValues(std::vector<CParseField>& fields) const override;
    bool LoadValues(const std::vector<CParseField>& fields, size_t& position) override;

    void AppendDxfText(std::wstring& text) const;

    CString Flags;
    CString Linetype;
    CDimension Elevation;
    bool HasElevation = false;
    std::vector<Vertex3DEntity> Vertices;
};

// What a reader makes of an entity the outline does not keep: it writes and reaches nothing.
class UnknownEntity : public DxfEntity
{
public:
    std::shared_ptr<DxfEntity> Clone() const override { return std::make_shared<UnknownEntity>(); }
    int GetKind() const override { return UnknownKind; }
    void Serialize(ArchiveWrapper&) override {}
    void StoreValues(std::vector<CParseField>&) const override {}
    bool LoadValues(const std::vector<CParseField>&, size_t&) override { return true; }
};

// Group lines: a code and a value, each ended by "\n".
void AppendDxfGroup(std::wstring& text, int code, const CString& value);
void AppendDxfGroup(std::wstring& text, int code, const CDimension& value);
void AppendDxfGroup(std::wstring& text, int code, const wchar_t* value);
// Groups 10, 20 and 30 of a point whose z is zero.
void AppendDxfPoint(std::wstring& text, const CDimension& x, const CDimension& y);
} // namespace Dxf
