/*
 * Implements a part that is a ready-made item with an amount instead of cut sizes: its copying,
 * list texts and hints, edits through the document, and its old file form. The old form is read in
 * three layouts. Version 2, the one still written, carries the complete material, while versions 0
 * and 1 carry little more than a name, from which the material is rebuilt.
 */
#include "project/CNonMilledPart.h"

#include "commands/UpdateHint.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialFactories.h"
#include "materials/NMCategory.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/MaterialRelink.h"
#include "project/PartTexts.h"

// VERSIONABLE_SCHEMA makes MFC pass objects of older schemas on to the loading code instead of
// throwing, which the schema test in SerializeOldBody relies on.
IMPLEMENT_SERIAL(CNonMilledPart, CPartEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int OldWrittenVersion = 2;
constexpr UINT SchemaMask = 0x7FFFFFFFu;
constexpr UINT FirstSchemaWithOldVersion = 12;

// Ignores case, skips null entries and returns the first match, or null when no item has the name.
std::shared_ptr<CNonMilledMaterial> FindDatabaseItem(const CString& name)
{
    for (const auto& item : GetNonMilledMaterials())
        if (item && item->GetName().CompareNoCase(name) == 0)
            return item;
    return nullptr;
}
} // namespace

CNonMilledPart::CNonMilledPart() = default;

CNonMilledPart::CNonMilledPart(const CPartID& id) : CNonMilledPartBase(id) {}

CNonMilledPart::CNonMilledPart(const CNonMilledPart& other) : CNonMilledPart()
{
    CNonMilledPart::CopyFrom(other);
}

CNonMilledPart::~CNonMilledPart() = default;

void CNonMilledPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

void CNonMilledPart::CopyFrom(const CNonMilledPart& other)
{
    CopyPricedFrom(other);
}

CPartEx* CNonMilledPart::Clone() const
{
    return Duplicate();
}

// The copy is a new heap object that the caller must take over. Clone returns the same copy as a
// CPartEx.
CNonMilledPart* CNonMilledPart::Duplicate() const
{
    return new CNonMilledPart(*this);
}

uint64_t CNonMilledPart::GetListHintFlag() const
{
    return HintFlags::OtherItems;
}

CString CNonMilledPart::GetKindNoun() const
{
    return GetResourceText(PartText::KindOtherItem);
}

void CNonMilledPart::ApplyEdit(IPartsDoc& doc, const CPartEx& edited)
{
    // The cast is unchecked, so the edited part must itself be a CNonMilledPart.
    doc.EditOtherItem(*this, static_cast<const CNonMilledPart&>(edited));
}

void CNonMilledPart::RelinkMaterials()
{
    m_material = RelinkNonMilledMaterial(m_material);
}

void CNonMilledPart::SerializeOldBody(ArchiveWrapper& ar)
{
    SerializeBaseOldBody(ar);
    if (ar.IsStoring())
    {
        // The type code goes ahead of the material body because the reader needs it to create the
        // object that then reads that body.
        ar.WriteInt(OldWrittenVersion)
            .WriteDouble(m_amount)
            .WriteUnsigned(static_cast<unsigned>(m_material->GetTypeCode()));
        m_material->SerializeLegacyBody(ar);
        return;
    }
    // Streams before schema 12 hold no version number; they count as version 0 and start directly
    // with the name.
    int version = 0;
    if ((ar.GetObjectSchema() & SchemaMask) >= FirstSchemaWithOldVersion)
    {
        ar.ReadInt(version);
        if (version != 1 && version != OldWrittenVersion)
            ThrowBadSchema(ar);
    }
    if (version == OldWrittenVersion)
    {
        int kind = 0;
        ar.ReadDouble(m_amount).ReadInt(kind);
        auto material = CreateMaterialByTypeCode(static_cast<unsigned>(kind));
        if (!material)
            ThrowBadSchema(ar);
        material->SerializeLegacyBody(ar);
        // A stored material of another kind leaves the part with the default other item.
        auto item = std::dynamic_pointer_cast<CNonMilledMaterial>(material);
        if (item)
            item->RegisterUnits();
        SetMaterial(item);
        return;
    }
    CString name;
    CString categoryName;
    ar.ReadString(name);
    if (version == 1)
        ar.ReadString(categoryName);
    ar.ReadDouble(m_amount);
    // Tested only after the amount is read, so an unnamed item keeps its amount and gets the
    // default material.
    if (name.IsEmpty())
    {
        m_material = GetDefaultNonMilledMaterial();
        return;
    }
    auto item = std::make_shared<CNonMilledMaterial>(name);
    if (IsLocked())
        if (auto known = FindDatabaseItem(name))
        {
            item->SetBin(known->GetBin());
            item->SetUnits(known->GetUnits());
            // Version 0 stores no category, so a locked part borrows that of the database item. In
            // version 1 the stored category stands, even when the database has another.
            if (version == 0 && known->GetCategory())
                categoryName = known->GetCategory()->GetName();
        }
    item->SetCategory(categoryName.IsEmpty() ? NMCategoryUnspecified::GetInstance()
                                             : std::make_shared<NMCategory>(categoryName));
    m_material = item;
}
