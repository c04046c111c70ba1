/*
 * Keeps a milled part whose copies, width and length are derived from panel settings instead of
 * being edited directly. The paths that change the settings, by copying, parsing fields or reading
 * an archive, end in RestoreInvariant, which writes the derived values into the base part. Reading
 * has three cases: current bodies with settings, milled bodies from before the settings were
 * stored, and the old body format. The factories at the end build panels for the add and convert
 * commands.
 */
#include "project/PanelGlueupPart.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"
#include "materials/CDimLumber.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/DefaultMaterials.h"
#include "project/PartTexts.h"

IMPLEMENT_SERIAL(PanelGlueupPart, CMilledPart, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int SpecPartVersion = 2;
constexpr int OldSpecPartVersion = 1;
// Current milled bodies above this version carry the panel settings.
constexpr int LastMilledVersionWithoutSpec = 7;
} // namespace

PanelGlueupPart::PanelGlueupPart()
{
    RestoreInvariant();
}

PanelGlueupPart::PanelGlueupPart(const GluedUpPanelSpec& spec) : m_spec(spec)
{
    RestoreInvariant();
}

PanelGlueupPart::PanelGlueupPart(const PanelGlueupPart& other) : CMilledPart(other), m_spec(other.m_spec)
{
    RestoreInvariant();
}

PanelGlueupPart::~PanelGlueupPart() = default;

void PanelGlueupPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

CPartEx* PanelGlueupPart::Clone() const
{
    return Duplicate();
}

CMilledPart* PanelGlueupPart::Duplicate() const
{
    return new PanelGlueupPart(*this);
}

void PanelGlueupPart::CopyFrom(const CPartEx& other)
{
    CMilledPart::CopyFrom(other);
    RestoreInvariant();
}

void PanelGlueupPart::CopyFrom(const CMilledPart& other)
{
    CMilledPart::CopyFrom(other);
    // A plain milled part brings no settings, so the panel keeps its own, and the sizes just
    // copied are replaced by the ones these settings give.
    if (const auto* panel = dynamic_cast<const PanelGlueupPart*>(&other))
        m_spec = panel->m_spec;
    RestoreInvariant();
}

void PanelGlueupPart::ApplySpec(const GluedUpPanelSpec& spec)
{
    m_spec = spec;
    RestoreInvariant();
}

void PanelGlueupPart::RestoreInvariant()
{
    // The Store functions are used because SetCopies, SetWidth and SetLength are overridden to do
    // nothing for a panel.
    StoreCopies(m_spec.GetTotalPieces());
    StoreWidth(m_spec.GetPieceWidth());
    StoreLength(m_spec.GetPieceLength());
}

void PanelGlueupPart::WriteExtraFields(std::vector<CParseField>& fields) const
{
    m_spec.FillFields(fields);
}

bool PanelGlueupPart::ReadExtraFields(const std::vector<CParseField>& fields, size_t& position)
{
    // Parsing works on a copy, so fields that fail to parse leave the panel's settings and sizes
    // as they were.
    GluedUpPanelSpec spec = m_spec;
    if (!spec.SetFromFields(fields, position))
        return false;
    ApplySpec(spec);
    return true;
}

CString PanelGlueupPart::GetDescription() const
{
    return GetResourceText(PartText::PanelDescriptionPrefix) + L" " + GetOwnDescription();
}

CString PanelGlueupPart::GetNotePrefix() const
{
    CString quantity;
    quantity.Format(L"%d", m_spec.GetQuantity());
    CString prefix;
    prefix.FormatMessage((GetResourceText(PartText::PanelNotesPrefix) + L" ").GetString(),
                         m_spec.FormatFinishedSize().GetString(), quantity.GetString());
    return prefix;
}

int PanelGlueupPart::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    // This is the version of the milled body, and it alone tells a reader whether settings follow.
    // The settings carry their own version number, which is not returned.
    const int version = CMilledPart::SerializeBody(ar, mapper);
    if (ar.IsStoring())
    {
        ar.WriteInt(SpecPartVersion);
        m_spec.Serialize(ar);
        return version;
    }
    if (version > LastMilledVersionWithoutSpec)
    {
        ReadSchemaVersion(ar, SpecPartVersion);
        m_spec.Serialize(ar);
        // The sizes read with the milled body give way to those derived from the settings just
        // read.
        RestoreInvariant();
    }
    else
        RestoreSpecFromPieces(ar);
    return version;
}

void PanelGlueupPart::RestoreSpecFromPieces(ArchiveWrapper& ar)
{
    // An older body holds the pieces but no panel settings. Each copy read is taken as a panel of
    // one piece, so that copies and sizes keep what was read instead of falling to the empty
    // settings' zeros on the next copy or save; pieces no panel can give fail as damaged.
    const int copies = GetCopies();
    // Both dimensions are held by value, because ApplySpec below overwrites the part's own.
    const CDimension width = GetWidth();
    const CDimension length = GetLength();
    GluedUpPanelSpec spec;
    spec.SetFinishedWidth(width);
    spec.SetFinishedLength(length);
    // A piece may be as wide as the whole panel, so one piece is enough for each. Three copies of
    // width 5 become three panels of width 5 with a maximum piece width of 5, which gives three
    // pieces again.
    spec.SetMaxPieceWidth(width);
    spec.SetQuantity(copies);
    ApplySpec(spec);
    // The part now holds the derived values and the locals still hold the ones read, so any
    // difference shows that the settings cannot reproduce the stored pieces.
    if (GetCopies() != copies || GetWidth().GetFixedValue() != width.GetFixedValue() ||
        GetLength().GetFixedValue() != length.GetFixedValue())
        ThrowBadSchema(ar);
}

void PanelGlueupPart::SerializeOldBody(ArchiveWrapper& ar)
{
    CMilledPart::SerializeOldBody(ar);
    int version = 0;
    ar.ReadInt(version);
    // The old format always has settings after the milled part, under a version number that must
    // be exactly 1.
    if (version != OldSpecPartVersion)
        ThrowBadSchema(ar);
    m_spec.Serialize(ar);
    RestoreInvariant();
}

CMilledPart* CreateMilledPartOfType(unsigned typeCode)
{
    if (typeCode == PartType::GluedUpPanel)
        return new PanelGlueupPart;
    return new CMilledPart;
}

std::unique_ptr<PanelGlueupPart> MakeAddPanelPart(int insertionRow, const GluedUpPanelSpec& spec,
                                                  const std::shared_ptr<CComponent>& component)
{
    auto part = std::make_unique<PanelGlueupPart>(spec);
    part->SetPartID(CPartID(insertionRow + 1));
    part->SetComponent(component);
    part->SetOwnMaterial(GetDefaultDimLumber());
    part->SetMaterialMode(MaterialMode::Own);
    return part;
}

std::unique_ptr<PanelGlueupPart> MakeConvertToPanelPart(const GluedUpPanelSpec& spec,
                                                        const CMilledPart& existing)
{
    auto part = std::make_unique<PanelGlueupPart>();
    // The qualified call runs the base class's copy, since the existing part has no settings to
    // offer. The size and copies it brings last only until ApplySpec, which therefore has to come
    // after it.
    part->CMilledPart::CopyFrom(existing);
    part->SetPlacedCopies(0);
    part->ClearPinnedCopies();
    part->SetDraggedOffCopies(0);
    part->ClearDxfOutline();
    part->ApplySpec(spec);
    return part;
}
