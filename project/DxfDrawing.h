#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"
#include "project/DxfGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class ArchiveWrapper;
class CParseField;

namespace Dxf
{
// One entity of a part's outline. The entity kinds (circles, polylines) and their DXF text belong
// to the DXF export; a part only keeps, copies, turns and stores them. The defaults are those of
// an entity the outline does not keep.
class DxfEntity
{
public:
    virtual ~DxfEntity() = default;

    virtual std::shared_ptr<DxfEntity> Clone() const = 0;
    virtual bool IsKept() const { return false; }
    virtual CString GetTypeName() const { return L"Unknown"; }
    virtual CDimension GetMaxY() const { return CDimension(); }
    virtual CDimension GetMaxX() const { return CDimension(); }
    // The entity as DXF group lines, each line ended by "\n".
    virtual CString ToDxfText() const { return CString(); }
    virtual void Rotate(const DxfRotation&) {}
    virtual void Translate(const DxfPoint2D&) {}
    // The kind written before the entity's body: 1 circle, 3 polyline.
    virtual int GetKind() const = 0;
    virtual void Serialize(ArchiveWrapper& ar) = 0;
    // The entity as a run of field records, and read back from them at the position.
    virtual void StoreValues(std::vector<CParseField>& fields) const = 0;
    virtual bool LoadValues(const std::vector<CParseField>& fields, size_t& position) = 0;

    // Makes an empty entity of a stored kind; null for a kind nobody makes.
    using Factory = std::function<std::shared_ptr<DxfEntity>(int kind)>;
    static void SetFactory(Factory factory);
    static std::shared_ptr<DxfEntity> CreateByKind(int kind);

    // Group 8, group 62 as the source wrote it (empty when absent), group 39 when given.
    CString Layer;
    CString Color;
    CDimension Thickness;
    bool HasThickness = false;
};
} // namespace Dxf

// A milled part's outline read from a DXF file: the file's HEADER text, the kept entities and
// the part's final-cut size when the outline was attached. An empty drawing is a plain rectangle.
class DxfDrawing
{
public:
    using Entities = std::vector<std::shared_ptr<Dxf::DxfEntity>>;

    DxfDrawing() = default;
    // Copies share the entities; Clone copies them.
    DxfDrawing(const DxfDrawing&) = default;
    DxfDrawing& operator=(const DxfDrawing&) = default;

    bool IsEmpty() const { return m_entities.empty(); }
    DxfDrawing Clone() const;
    void AddEntity(const std::shared_ptr<Dxf::DxfEntity>& entity) { m_entities.push_back(entity); }
    const Entities& GetEntities() const { return m_entities; }
    const CString& GetHeaderText() const { return m_headerText; }
    void SetHeaderText(const CString& text) { m_headerText = text; }
    const CDimension& GetPartLength() const { return m_partLength; }
    const CDimension& GetPartWidth() const { return m_partWidth; }
    void SetPartSize(const CDimension& width, const CDimension& length);
    void Clear();

    void RotateAll(const DxfRotation& rotation);
    void TranslateAll(const Dxf::DxfPoint2D& offset);
    CString GetEntitiesText() const;

    // Int version 1, header, entity count, each entity's kind and body, then the part length
    // and width as a point (version 1, two lengths).
    void Serialize(ArchiveWrapper& ar);
    // Header text, the two lengths, the entity count, then each entity's kind and fields.
    void StoreValues(std::vector<CParseField>& fields) const;
    // False when a field is missing or an entity cannot be read.
    bool LoadValues(const std::vector<CParseField>& fields, size_t& position);

private:
    CString m_headerText;
    Entities m_entities;
    CDimension m_partLength;
    CDimension m_partWidth;
};
