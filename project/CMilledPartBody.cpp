/*
 * Loads and stores a milled part's own fields in two file forms. SerializeBody handles the current
 * form, written as version 11 and read in several layouts; SerializeOldBody handles an older form
 * that can be loaded but not stored. Both run the base part's data first and the milled fields
 * after it, and the stream has no field names, so reads must follow the exact order of the writes.
 * The stored version, and in the old form the object schema too, decides which optional fields are
 * present. Skip information is kept only for locked parts.
 */
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CDimLumber.h"
#include "materials/CMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialFactories.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"

namespace
{
constexpr int CurrentMilledVersion = 11;
// The short milled body, read but never written.
constexpr int ShortMilledVersion = 9;
// Outside the short layout, a field is read once the stored version reaches its threshold. A
// version 10 body thus has dragged-off copies and user fields but no outline, while a version 6
// body has none of the three.
constexpr int FirstVersionWithDraggedOff = 7;
constexpr int FirstVersionWithUserFields = 10;
constexpr int FirstVersionWithOutline = 11;
constexpr unsigned ReservedValue = 1;
// The short body holds no rotation flag, so its parts load as rotatable.
constexpr int ShortBodyCanRotate = 1;

// Removes the top bit, where MFC keeps VERSIONABLE_SCHEMA, so that a schema such as 0x8000000A
// compares as plain 10.
constexpr UINT SchemaMask = 0x7FFFFFFFu;
constexpr UINT FirstSchemaWithOldMilledVersion = 10;
constexpr UINT FirstSchemaWithPlacedCopies = 5;
constexpr unsigned OldMilledMaxVersion = 5;
constexpr int OldVersionWithBanding = 1;
constexpr int OldVersionWithSecondReserved = 2;
constexpr int OldVersionWithRoughCut = 3;
constexpr int OldVersionWithSkipInfo = 4;

void SerializeLength(ArchiveWrapper& ar, CDimension& length)
{
    length.Serialize(ar);
}

// A stored mode names the part's own material or one of the project's two roles. Any other value
// would leave the part's material unrelinked on open, apart from the parts that share it, so the
// file is refused as damaged.
int ReadMaterialMode(ArchiveWrapper& ar, unsigned stored)
{
    if (stored != static_cast<unsigned>(MaterialMode::Own) &&
        stored != static_cast<unsigned>(MaterialMode::Primary) &&
        stored != static_cast<unsigned>(MaterialMode::Secondary))
        ThrowBadSchema(ar);
    return static_cast<int>(stored);
}
} // namespace

void CMilledPart::Serialize(CArchive& ar)
{
    CPartEx::Serialize(ar);
}

int CMilledPart::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    SerializeBaseBody(ar);
    return SerializeMilledBody(ar, mapper);
}

// Works in both directions, but m_material is replaced only on loading; storing leaves the part
// untouched. The factory turns a stored type code into an empty material of the right kind.
void CMilledPart::SerializeMaterialRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    const auto factory = [](unsigned typeCode) -> IdentityMapper::Object {
        // A milled part's material is one of the three milled kinds; any other is a damaged file.
        return CreateMilledMaterialByTypeCode(static_cast<int>(typeCode));
    };
    auto object = IdentityMapper::SerializeNewRef(ar, mapper, factory, m_material);
    if (ar.IsLoading())
        m_material = IdentityMapper::CastRef<CMilledMaterial>(ar, object);
}

// Returns the version written or read, which SerializeBody passes on to its caller.
int CMilledPart::SerializeMilledBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        // This order is the file format. A new field belongs at the end, with a higher current
        // version and its own threshold on the reading side; inserting it earlier would shift what
        // follows for existing files.
        ar.WriteInt(CurrentMilledVersion);
        m_thickness.Serialize(ar);
        m_width.Serialize(ar);
        m_length.Serialize(ar);
        m_banding.SerializeBody(ar, mapper);
        m_roughCutWidth.Serialize(ar);
        m_roughCutLength.Serialize(ar);
        m_skippedPartInfo.Serialize(ar);
        SerializeMaterialRef(ar, mapper);
        ar.WriteUnsigned(static_cast<unsigned>(m_materialMode))
            .WriteUnsigned(static_cast<unsigned>(m_canRotate))
            .WriteUnsigned(ReservedValue)
            .WriteUnsigned(ReservedValue)
            .WriteInt(m_placedCopies)
            .WriteInt(m_draggedOffCopies);
        m_userFields.Serialize(ar);
        m_outline.Serialize(ar);
        return CurrentMilledVersion;
    }
    const auto version = static_cast<int>(ReadSchemaVersion(ar, CurrentMilledVersion));
    // Pinned copies are not stored, so a loaded part starts with none.
    m_pinnedCopies = 0;
    // Tested by equality, not by range: versions 10 and 11 are higher but use the full layout
    // below.
    if (version == ShortMilledVersion)
    {
        SerializeLength(ar, m_thickness);
        SerializeLength(ar, m_width);
        SerializeLength(ar, m_length);
        m_skippedPartInfo.Serialize(ar);
        SerializeMaterialRef(ar, mapper);
        ar.ReadInt(m_placedCopies).ReadInt(m_draggedOffCopies);
        // The skip information has to be read even for an unlocked part, to move the stream past
        // it, and is then dropped.
        if (!IsLocked())
            m_skippedPartInfo.Clear();
        m_materialMode = MaterialMode::Own;
        m_canRotate = ShortBodyCanRotate;
        return version;
    }
    SerializeLength(ar, m_thickness);
    SerializeLength(ar, m_width);
    SerializeLength(ar, m_length);
    m_banding.SerializeBody(ar, mapper);
    SerializeLength(ar, m_roughCutWidth);
    SerializeLength(ar, m_roughCutLength);
    m_skippedPartInfo.Serialize(ar);
    SerializeMaterialRef(ar, mapper);
    unsigned mode = 0;
    unsigned canRotate = 0;
    unsigned reserved = 0;
    // Both reserved values land in the same variable, since they are read only to reach the copy
    // count.
    ar.ReadUnsigned(mode).ReadUnsigned(canRotate).ReadUnsigned(reserved).ReadUnsigned(reserved).ReadInt(
        m_placedCopies);
    m_materialMode = ReadMaterialMode(ar, mode);
    m_canRotate = static_cast<int>(canRotate);
    m_draggedOffCopies = 0;
    if (version >= FirstVersionWithDraggedOff)
        ar.ReadInt(m_draggedOffCopies);
    // Cleared before the version test, so that an older body cannot leave earlier user fields in a
    // reused part. The outline is treated the same way.
    m_userFields.Clear();
    if (version >= FirstVersionWithUserFields)
        m_userFields.Serialize(ar);
    m_outline.Clear();
    if (version >= FirstVersionWithOutline)
        m_outline.Serialize(ar);
    if (!IsLocked())
        m_skippedPartInfo.Clear();
    return version;
}

// Storing is refused with an exception before anything is written.
void CMilledPart::SerializeOldBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.GetFilePath());
    SerializeBaseOldBody(ar);
    ReadMilledOldBody(ar);
}

// The schema tells whether a version number is in the stream at all. Below schema 10 the version
// stays 0, which skips banding, rough cut sizes and skip information. A schema 7 part therefore
// holds three sizes, the material fields, one reserved value and the placed copies; a schema 4
// part ends after the rotation flag.
void CMilledPart::ReadMilledOldBody(ArchiveWrapper& ar)
{
    const UINT schema = ar.GetObjectSchema() & SchemaMask;
    int version = 0;
    if (schema >= FirstSchemaWithOldMilledVersion)
        version = static_cast<int>(ReadSchemaVersion(ar, OldMilledMaxVersion));
    SerializeLength(ar, m_thickness);
    SerializeLength(ar, m_width);
    SerializeLength(ar, m_length);
    if (version >= OldVersionWithBanding)
    {
        m_banding.SerializeOldBody(ar);
        // Two stored lengths follow the banding and have no field here; they are read only to keep
        // the position right.
        CDimension dropped;
        SerializeLength(ar, dropped);
        SerializeLength(ar, dropped);
    }
    if (version >= OldVersionWithRoughCut)
    {
        SerializeLength(ar, m_roughCutWidth);
        SerializeLength(ar, m_roughCutLength);
    }
    if (version >= OldVersionWithSkipInfo)
        m_skippedPartInfo.Serialize(ar);
    else
        m_skippedPartInfo.SetReason(CSkippedPartInfo::Undetermined);
    if (!IsLocked())
        m_skippedPartInfo.Clear();
    unsigned kindCode = 0;
    CString name;
    unsigned mode = 0;
    unsigned canRotate = 0;
    ar.ReadUnsigned(kindCode).ReadString(name).ReadUnsigned(mode).ReadUnsigned(canRotate);
    m_materialMode = ReadMaterialMode(ar, mode);
    m_canRotate = static_cast<int>(canRotate);
    if (schema >= FirstSchemaWithPlacedCopies)
    {
        unsigned reserved = 0;
        ar.ReadUnsigned(reserved);
        if (version >= OldVersionWithSecondReserved)
            ar.ReadUnsigned(reserved);
        ar.ReadInt(m_placedCopies);
    }
    m_pinnedCopies = 0;
    // Must come after the mode is read, because the choice of material depends on m_materialMode.
    TakeLegacyMaterial(kindCode, name);
}

void CMilledPart::TakeLegacyMaterial(unsigned kindCode, const CString& name)
{
    // Only a part with its own, named material gets a material built from the name. Parts in a
    // project role, or without a usable name, take the default of the stored kind.
    if (name.IsEmpty() || name == NotSpecifiedFileName || m_materialMode != MaterialMode::Own)
    {
        m_material = GetDefaultMilledMaterialOfKind(static_cast<int>(kindCode));
        return;
    }
    switch (kindCode)
    {
    case MaterialType::RoughLumber:
        m_material = std::make_shared<CRoughLumber>(name);
        break;
    case MaterialType::DimLumber:
        m_material = std::make_shared<CDimLumber>(name);
        break;
    case MaterialType::SheetGood:
        m_material = std::make_shared<CSheetGoodEx>(name);
        break;
    default:
        break;
    }
}
