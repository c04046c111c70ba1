/*
 * Keeps, copies, turns and stores a part's outline without knowing the concrete entity kinds. Both
 * loaders read a kind number, have the installed factory make an empty entity and let that entity
 * read its own body, so the factory must be set before a drawing with entities is loaded. The
 * archive form puts the part size after the entities, the field form before them, so the two
 * orders must not be mixed up.
 */
#include "project/DxfDrawing.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/ParseFieldList.h"
#include "platform/core/CException.h"

#include <mutex>

namespace
{
constexpr int DrawingVersion = 1;
constexpr int PointVersion = 1;

std::mutex g_factoryMutex;
Dxf::DxfEntity::Factory g_factory;

using ParseFieldList::AddNumber;
using ParseFieldList::ReadLength;
using ParseFieldList::ReadNumber;
using ParseFieldList::ReadText;
} // namespace

namespace Dxf
{
void DxfEntity::SetFactory(Factory factory)
{
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::shared_ptr<DxfEntity> DxfEntity::CreateByKind(int kind)
{
    // The factory is copied under the lock but called outside it. The mutex is not recursive, so a
    // factory that came back to CreateByKind() or SetFactory() would otherwise block itself.
    Factory factory;
    {
        std::lock_guard lock(g_factoryMutex);
        factory = g_factory;
    }
    // Without a factory each kind gives null, which both loaders treat as unreadable data.
    return factory ? factory(kind) : nullptr;
}
} // namespace Dxf

DxfDrawing DxfDrawing::Clone() const
{
    DxfDrawing copy;
    copy.m_headerText = m_headerText;
    copy.m_partLength = m_partLength;
    copy.m_partWidth = m_partWidth;
    // Null entries are not carried over, so the copy holds real entities only.
    for (const auto& entity : m_entities)
        if (entity)
            copy.m_entities.push_back(entity->Clone());
    return copy;
}

void DxfDrawing::SetPartSize(const CDimension& width, const CDimension& length)
{
    m_partWidth = width;
    m_partLength = length;
}

// Turns the entities in place, so drawings made by plain copying turn too; Clone() first to keep
// them apart. The stored part size is not swapped.
void DxfDrawing::RotateAll(const DxfRotation& rotation)
{
    for (const auto& entity : m_entities)
        entity->Rotate(rotation);
}

void DxfDrawing::TranslateAll(const Dxf::DxfPoint2D& offset)
{
    for (const auto& entity : m_entities)
        entity->Translate(offset);
}

CString DxfDrawing::GetEntitiesText() const
{
    CString text;
    for (const auto& entity : m_entities)
        text += entity->ToDxfText();
    return text;
}

void DxfDrawing::Clear()
{
    m_headerText.Empty();
    m_entities.clear();
    m_partLength = CDimension();
    m_partWidth = CDimension();
}

void DxfDrawing::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(DrawingVersion).WriteString(m_headerText).WriteInt(static_cast<int>(m_entities.size()));
        for (const auto& entity : m_entities)
        {
            // The kind goes before the body because the reader needs it to create the object that
            // reads the rest.
            ar.WriteUnsigned(static_cast<unsigned>(entity->GetKind()));
            entity->Serialize(ar);
        }
        // The length and width form a point record with a version number of its own.
        ar.WriteInt(PointVersion);
        m_partLength.Serialize(ar);
        m_partWidth.Serialize(ar);
        return;
    }
    ReadSchemaVersion(ar, DrawingVersion);
    ar.ReadString(m_headerText);
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    // Loading may reuse a filled drawing, so old entities go first; a count of 0 leaves a plain
    // rectangle.
    m_entities.clear();
    for (int i = 0; i < count; ++i)
    {
        unsigned kind = 0;
        ar.ReadUnsigned(kind);
        auto entity = Dxf::DxfEntity::CreateByKind(static_cast<int>(kind));
        if (!entity)
            ThrowBadSchema(ar);
        entity->Serialize(ar);
        // Added only after its body is read, so an exception leaves no half-read entity in the
        // list.
        m_entities.push_back(entity);
    }
    ReadSchemaVersion(ar, PointVersion);
    m_partLength.Serialize(ar);
    m_partWidth.Serialize(ar);
}

void DxfDrawing::StoreValues(std::vector<CParseField>& fields) const
{
    CParseField header;
    header.m_text = m_headerText;
    header.m_flags = CParseField::TextFlag;
    fields.push_back(header);
    for (const CDimension* length : {&m_partLength, &m_partWidth})
    {
        CParseField field;
        length->GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
        fields.push_back(field);
    }
    // The count tells the reader where the run ends: two circles (kind 1) give header, length,
    // width, 2, 1, first circle's fields, 1, second circle's fields.
    AddNumber(fields, static_cast<double>(m_entities.size()));
    for (const auto& entity : m_entities)
    {
        AddNumber(fields, entity->GetKind());
        entity->StoreValues(fields);
    }
}

bool DxfDrawing::LoadValues(const std::vector<CParseField>& fields, size_t& position)
{
    CString header;
    CDimension length;
    CDimension width;
    double count = 0.0;
    // The leading values go into locals, so a failure here leaves the drawing as it was. After
    // this point the old outline is replaced, and false from an entity leaves the new header, the
    // new size and the entities read so far.
    if (!ReadText(fields, position, header) || !ReadLength(fields, position, length) ||
        !ReadLength(fields, position, width) || !ReadNumber(fields, position, count) || count < 0)
        return false;
    m_headerText = header;
    m_partLength = length;
    m_partWidth = width;
    m_entities.clear();
    for (int i = 0; i < static_cast<int>(count); ++i)
    {
        double kind = 0.0;
        if (!ReadNumber(fields, position, kind))
            return false;
        auto entity = Dxf::DxfEntity::CreateByKind(static_cast<int>(kind));
        if (!entity || !entity->LoadValues(fields, position))
            return false;
        m_entities.push_back(entity);
    }
    return true;
}
