/*
 * Implements labor parts as a thin layer over the priced-part base; only the old archive body is
 * spelled out here. Duplicate goes through the copy constructor, which default-constructs and then
 * runs CopyFrom, so whatever a copy must carry has to be handled there.
 */
#include "project/CLaborPart.h"

#include "commands/UpdateHint.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"
#include "materials/CLaborMaterial.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/MaterialRelink.h"
#include "project/PartTexts.h"

IMPLEMENT_SERIAL(CLaborPart, CPartEx, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int OldVersion = 0;
} // namespace

CLaborPart::CLaborPart() = default;

CLaborPart::CLaborPart(const CPartID& id) : CLaborPartBase(id) {}

CLaborPart::CLaborPart(const CLaborPart& other) : CLaborPart()
{
    CLaborPart::CopyFrom(other);
}

CLaborPart::~CLaborPart() = default;

void CLaborPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

void CLaborPart::CopyFrom(const CLaborPart& other)
{
    CopyPricedFrom(other);
}

CPartEx* CLaborPart::Clone() const
{
    return Duplicate();
}

CLaborPart* CLaborPart::Duplicate() const
{
    return new CLaborPart(*this);
}

uint64_t CLaborPart::GetListHintFlag() const
{
    return HintFlags::Labor;
}

CString CLaborPart::GetKindNoun() const
{
    return GetResourceText(PartText::KindLabor);
}

void CLaborPart::ApplyEdit(IPartsDoc& doc, const CPartEx& edited)
{
    doc.EditLaborPart(*this, static_cast<const CLaborPart&>(edited));
}

void CLaborPart::RelinkMaterials()
{
    m_material = RelinkLaborMaterial(m_material);
}

// Writing and reading must keep the same order: base body, version, material name, amount.
void CLaborPart::SerializeOldBody(ArchiveWrapper& ar)
{
    SerializeBaseOldBody(ar);
    if (ar.IsStoring())
    {
        ar.WriteInt(OldVersion).WriteString(m_material->GetName()).WriteDouble(m_amount);
        return;
    }
    int version = -1;
    ar.ReadInt(version);
    // A version other than 0 is rejected before the name and amount are read.
    if (version != OldVersion)
        ThrowBadSchema(ar);
    CString name;
    ar.ReadString(name).ReadDouble(m_amount);
    // A non-empty name yields a new material object carrying just that name; RelinkMaterials later
    // replaces it with the result of RelinkLaborMaterial.
    m_material = name.IsEmpty() ? GetDefaultLaborMaterial() : std::make_shared<CLaborMaterial>(name);
}
