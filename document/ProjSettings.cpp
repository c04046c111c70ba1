/*
 * Holds one project's choice of materials, bandings, options, name, notes and picture, and carries
 * it between memory, project files and the locked state. A record starts from the defaults;
 * Serialize then overwrites it, or SerializeLegacy for older files, which turns stored names back
 * into objects through the materials database. The static comparisons take the records before and
 * after an edit and yield update flags and the parts concerned. The current record and the legacy
 * options reader are process-wide, and the reader must be installed before a body older than
 * legacy version 7 is loaded.
 */
#include "document/ProjSettings.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/UpdateHint.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "materials/CMilledMaterial.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialsBase.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"
#include "project/BandingTexts.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"
#include "project/MaterialRelink.h"

namespace
{
constexpr double DefaultImageInches = 4.0;
constexpr int RotationPreference = 3070;
// The name-notes-options body that no writer of this program produces, but files may hold.
constexpr unsigned NameNotesOptionsVersion = 10;
// From this version the picture is stored.
constexpr unsigned FirstPictureVersion = 9;
constexpr uint64_t MaterialChangeFlags = 0x43A019;
constexpr uint64_t RotationChangeFlags = HintFlags::PartReports | HintFlags::OptimizationOption |
                                         HintFlags::PartsAndMaterials | HintFlags::Pricing |
                                         HintFlags::BillOfMaterials;

// Legacy bodies: from version 3 the bandings are named; before 6 three retired words follow
// them, and in 4 and 5 a fourth; 5 and 6 store the rotation mode; 7 the current options block.
constexpr int FirstNamedBandingsVersion = 3;
constexpr int FirstVersionWithoutRetiredWords = 6;
constexpr int RetiredWordCount = 3;
constexpr int FirstOptionsBlockVersion = 7;
bool HasFourthRetiredWord(int version)
{
    return version == 4 || version == 5;
}
bool HasLegacyRotation(int version)
{
    return version == 5 || version == 6;
}

// Built on the first call, so it can be reached during another file's static initialisation
// whatever the order. It is empty until SetLegacyOptionsReader fills it.
ProjSettings::LegacyOptionsReader& LegacyOptions()
{
    static ProjSettings::LegacyOptionsReader reader;
    return reader;
}

// An empty name, the literal name of the defaults or the default's own name stands for the default.
bool NamesDefault(const CString& name, const CString& defaultName)
{
    return name.IsEmpty() || name == NotSpecifiedFileName || name == defaultName;
}

// Returned by reference so that SetCurrent can assign through it. The pointer does not own the
// record.
ProjSettings*& Current()
{
    static ProjSettings* current = nullptr;
    return current;
}

// Of all the options only the rotation mode is compared; a change to another option yields no hint
// flags by itself.
bool RotationDiffers(const ProjSettings& a, const ProjSettings& b)
{
    return a.GetOptimizationOptions().rotationMode != b.GetOptimizationOptions().rotationMode;
}
} // namespace

// Detached records get the defaults too, so members that a load leaves alone still hold them.
ProjSettings::ProjSettings(bool detached) : m_detached(detached)
{
    ResetToDefaults();
}

// Copies member by member, so a new member must be added here as well. The defaulted copy
// constructor picks it up by itself and, unlike this operator, also takes over the detached flag.
// Materials and bandings are shared with the other record, not cloned.
ProjSettings& ProjSettings::operator=(const ProjSettings& other)
{
    if (this == &other)
        return *this;
    const bool detached = m_detached;
    m_reserved = other.m_reserved;
    m_primaryMaterial = other.m_primaryMaterial;
    m_secondaryMaterial = other.m_secondaryMaterial;
    m_projectName = other.m_projectName;
    m_notes = other.m_notes;
    m_primaryBanding = other.m_primaryBanding;
    m_secondaryBanding = other.m_secondaryBanding;
    m_options = other.m_options;
    m_includeImage = other.m_includeImage;
    m_imageFile = other.m_imageFile;
    m_imageHeight = other.m_imageHeight;
    m_detached = detached;
    return *this;
}

void ProjSettings::ResetToDefaults()
{
    m_primaryMaterial = GetDefaultMilledMaterial();
    m_secondaryMaterial = GetDefaultMilledMaterial();
    m_primaryBanding = GetDefaultBanding();
    m_secondaryBanding = GetDefaultBanding();
    // The options are rebuilt first, so whatever ReadFromPrefs does not set has its initial value
    // and not one left from earlier use.
    m_options = OptimizationOptions();
    m_options.ReadFromPrefs();
    m_projectName.Empty();
    m_notes.Empty();
    m_includeImage = false;
    m_imageFile.Empty();
    m_imageHeight = CDimension::FromInches(DefaultImageInches);
}

ProjSettings* ProjSettings::GetCurrent()
{
    return Current();
}

// The record is not owned and its destructor does not unregister it, so the caller must set
// another one here before destroying it. Both registrations change together, so the material roles
// come from the same record as the other settings.
void ProjSettings::SetCurrent(ProjSettings* settings)
{
    Current() = settings;
    SetCurrentProjectMaterialRoles(settings);
}

void ProjSettings::SetBandings(std::shared_ptr<IBandingMaterial> primary,
                               std::shared_ptr<IBandingMaterial> secondary)
{
    m_primaryBanding = std::move(primary);
    m_secondaryBanding = std::move(secondary);
}

void ProjSettings::SetImage(const CString& path, const CDimension& height)
{
    m_imageFile = path;
    if (path.IsEmpty())
    {
        m_includeImage = false;
        return;
    }
    // Naming a file also switches inclusion on. ClearImage switches it off again but keeps the
    // path and the height.
    m_includeImage = true;
    m_imageHeight = height;
}

// The primary role is tested first, so a material that fills both roles counts as primary.
// Pointers are compared: a clone with the same name gets OtherRole, and a null argument matches a
// role that is empty.
int ProjSettings::GetMaterialRole(const std::shared_ptr<CMilledMaterial>& material) const
{
    if (material == m_primaryMaterial)
        return OptimizationOptions::PrimaryRole;
    if (material == m_secondaryMaterial)
        return OptimizationOptions::SecondaryRole;
    return OptimizationOptions::OtherRole;
}

// For callers that hold a name and kind instead of the object. Both must match, and an empty role
// matches nothing. As in GetMaterialRole, primary wins when both roles fit.
int ProjSettings::GetMaterialRoleByName(const CString& name, int typeCode) const
{
    auto matches = [&](const std::shared_ptr<CMilledMaterial>& material) {
        return material && material->GetName() == name && material->GetTypeCode() == typeCode;
    };
    if (matches(m_primaryMaterial))
        return OptimizationOptions::PrimaryRole;
    if (matches(m_secondaryMaterial))
        return OptimizationOptions::SecondaryRole;
    return OptimizationOptions::OtherRole;
}

// Replacing a material or banding with a clone counts as a difference, while editing the same
// object in place does not, because both records then still point to it.
bool ProjSettings::MaterialsDiffer(const ProjSettings& a, const ProjSettings& b)
{
    return a.m_primaryMaterial != b.m_primaryMaterial || a.m_secondaryMaterial != b.m_secondaryMaterial ||
           a.m_primaryBanding != b.m_primaryBanding || a.m_secondaryBanding != b.m_secondaryBanding;
}

// Material and banding are judged separately. A part in secondary mode whose banding uses the
// primary choice is untouched by a new primary material but affected by a new primary banding. In
// any mode other than these two, only the banding can make the part follow a change.
bool ProjSettings::ChangeAffectsPart(const ProjSettings& before, const ProjSettings& after,
                                     const CMilledPart& part)
{
    const int mode = part.GetMaterialMode();
    if (mode == MaterialMode::Primary && before.m_primaryMaterial != after.m_primaryMaterial)
        return true;
    if (mode == MaterialMode::Secondary && before.m_secondaryMaterial != after.m_secondaryMaterial)
        return true;
    const CPartBanding& banding = part.GetBanding();
    if (banding.UsesPrimary() && before.m_primaryBanding != after.m_primaryBanding)
        return true;
    return banding.UsesSecondary() && before.m_secondaryBanding != after.m_secondaryBanding;
}

// The causes add up: an edit of both a material and the rotation mode carries both sets of flags.
// A change to the name, notes or picture alone gives 0.
uint64_t ProjSettings::GetChangeHint(const ProjSettings& before, const ProjSettings& after)
{
    uint64_t flags = 0;
    if (MaterialsDiffer(before, after))
        flags = MaterialChangeFlags;
    if (RotationDiffers(before, after))
        flags |= RotationChangeFlags;
    return flags;
}

uint64_t ProjSettings::GetChangeExtraHint(const ProjSettings& before, const ProjSettings& after)
{
    // The || binds tighter than the ?:, so either change alone asks for rebuilt layouts.
    return MaterialsDiffer(before, after) || RotationDiffers(before, after) ? ExtraHintFlags::RebuildLayouts
                                                                            : 0;
}

void ProjSettings::StoreRotationPreference() const
{
    // Without a preferences object the mode is not stored, and the caller is not told.
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetInt(RotationPreference, m_options.rotationMode);
}

void ProjSettings::RemapForLock(const std::shared_ptr<IdentityMapper>& mapper)
{
    auto remap = [&](auto& reference) {
        using T = typename std::decay_t<decltype(reference)>::element_type;
        // An empty reference stays empty. The cast restores the member's own type and gives null
        // if the mapper returns an object of another kind.
        if (reference)
            reference = std::dynamic_pointer_cast<T>(IdentityMapper::RemapRef(mapper, reference));
    };
    remap(m_primaryBanding);
    remap(m_secondaryBanding);
    remap(m_primaryMaterial);
    remap(m_secondaryMaterial);
}

// The factory creates a material from a kind code when the mapper asks for one. When storing, the
// returned object is ignored and the member stays as it is; when loading, the member is replaced
// by that object, cast to a milled material.
void ProjSettings::SerializeMaterial(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                     std::shared_ptr<CMilledMaterial>& material)
{
    const auto factory = [](unsigned typeCode) -> IdentityMapper::Object {
        return CreateMilledMaterialByTypeCode(static_cast<int>(typeCode));
    };
    auto object = IdentityMapper::SerializeNewRef(ar, mapper, factory, material);
    if (ar.IsLoading())
        material = IdentityMapper::CastRef<CMilledMaterial>(ar, object);
}

void ProjSettings::SerializeBanding(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                    std::shared_ptr<IBandingMaterial>& banding)
{
    if (ar.IsStoring())
    {
        IdentityMapper::SerializeRef(ar, mapper, banding);
        return;
    }
    // Loading offers the mapper a new banding under a stock name, then keeps whatever object the
    // mapper returns, which need not be the one offered.
    auto fresh = std::make_shared<SimpleBanding>(GetResourceText(BandingText::NewBanding));
    banding = IdentityMapper::CastRef<IBandingMaterial>(ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
}

// Storing and loading must keep the same field order, as the fields are read back purely by
// position. Bodies are written as version 9, while version 10 is accepted for reading only.
void ProjSettings::Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        // The flags are written ahead of the bandings so that the reader knows whether a reference
        // follows. An empty banding writes no reference at all.
        const bool hasPrimaryBanding = m_primaryBanding != nullptr;
        const bool hasSecondaryBanding = m_secondaryBanding != nullptr;
        ar.WriteInt(BodyVersion)
            .WriteUnsigned(m_reserved)
            .WriteString(m_projectName)
            .WriteString(m_notes)
            .WriteBool(hasPrimaryBanding)
            .WriteBool(hasSecondaryBanding)
            .WriteBool(m_includeImage)
            .WriteString(m_imageFile);
        m_imageHeight.Serialize(ar);
        SerializeMaterial(ar, mapper, m_primaryMaterial);
        SerializeMaterial(ar, mapper, m_secondaryMaterial);
        if (hasPrimaryBanding)
            SerializeBanding(ar, mapper, m_primaryBanding);
        if (hasSecondaryBanding)
            SerializeBanding(ar, mapper, m_secondaryBanding);
        m_options.Serialize(ar);
        return;
    }
    const unsigned version = ReadSchemaVersion(ar, NewestReadVersion);
    // Version 10 is above FirstPictureVersion, so it has to be caught before the comparison below,
    // which would take it for a full body with a picture. It replaces only the name, notes and
    // options.
    if (version == NameNotesOptionsVersion)
    {
        ar.ReadString(m_projectName).ReadString(m_notes);
        m_options.Serialize(ar);
        return;
    }
    bool hasPrimaryBanding = false;
    bool hasSecondaryBanding = false;
    ar.ReadUnsigned(m_reserved).ReadString(m_projectName).ReadString(m_notes);
    ar.ReadBool(hasPrimaryBanding).ReadBool(hasSecondaryBanding);
    // A version 8 body goes from the banding flags straight to the materials; the picture members
    // then keep what they held.
    if (version >= FirstPictureVersion)
    {
        ar.ReadBool(m_includeImage).ReadString(m_imageFile);
        m_imageHeight.Serialize(ar);
    }
    SerializeMaterial(ar, mapper, m_primaryMaterial);
    SerializeMaterial(ar, mapper, m_secondaryMaterial);
    if (hasPrimaryBanding)
        SerializeBanding(ar, mapper, m_primaryBanding);
    if (hasSecondaryBanding)
        SerializeBanding(ar, mapper, m_secondaryBanding);
    m_options.Serialize(ar);
}

void ProjSettings::SetLegacyOptionsReader(LegacyOptionsReader reader)
{
    LegacyOptions() = std::move(reader);
}

void ProjSettings::RemapForUnlock(const PinnedItemsRegistry& registry)
{
    m_primaryBanding = ResolveBandingForUnlock(m_primaryBanding, registry);
    m_secondaryBanding = ResolveBandingForUnlock(m_secondaryBanding, registry);
    m_primaryMaterial = ResolveMaterialForUnlock(m_primaryMaterial, registry);
    m_secondaryMaterial = ResolveMaterialForUnlock(m_secondaryMaterial, registry);
}

void ProjSettings::ReadLegacyOptions(ArchiveWrapper& ar)
{
    // Checked first because calling an empty std::function throws std::bad_function_call instead
    // of a schema error.
    if (!LegacyOptions())
        ThrowBadSchema(ar);
    m_options = LegacyOptions()(ar);
}

// Tries in turn the default sheet, a database material of this name and kind, and a newly created
// material, so the caller gets an object or a schema error.
std::shared_ptr<CMilledMaterial> ProjSettings::ResolveLegacyMaterial(ArchiveWrapper& ar, unsigned typeCode,
                                                                     const CString& name)
{
    const auto defaultSheet = GetDefaultMilledMaterial();
    if (NamesDefault(name, defaultSheet->GetName()))
        return defaultSheet;
    MaterialsBase* database = GetMaterialsDatabase();
    auto found = database ? database->FindMilledMaterial(name, static_cast<int>(typeCode)) : nullptr;
    // The default sheet's own name was handled above. If the search still returns the default
    // sheet for another name, it is not taken as a match and a material is created under the
    // stored name.
    if (found && found != defaultSheet)
    {
        if (!database->IsProjectLocked())
            return found;
        // A locked project must not share the database's object, or edits on one side would show
        // on the other, so it gets a clone. The found object serves only when cloning gives
        // nothing.
        std::shared_ptr<CMilledMaterial> copy(found->CloneWithStock());
        return copy ? copy : found;
    }
    // A kind code of no milled material is a damaged file, not a part without material.
    auto created = std::dynamic_pointer_cast<CMilledMaterial>(CreateMaterialByTypeCode(typeCode));
    if (!created)
        ThrowBadSchema(ar);
    created->SetName(name);
    // In a locked project, or without a database, the new material is just returned to the caller.
    // Otherwise the material's own command is run through the history, marked as recorded before
    // it is executed.
    if (database && !database->IsProjectLocked())
        if (auto command = created->CreateNewCommand(created))
        {
            command->MarkRecorded();
            GetCmdHistory().Execute(command);
        }
    return created;
}

std::shared_ptr<IBandingMaterial> ProjSettings::ResolveLegacyBanding(const CString& name)
{
    const auto defaultBanding = GetDefaultBanding();
    if (NamesDefault(name, defaultBanding->GetName()))
        return defaultBanding;
    // These bodies store no kind for bandings, so the name is all the search has to go by.
    return FindOrCreateBandingMaterial(std::make_shared<SimpleBanding>(name), false);
}

// Loads only. After the common fields, version 2 goes straight to the legacy options; 3 adds two
// banding names and three retired words; 4 adds a fourth word; 5 also has a rotation mode; 6 has
// names and rotation but no retired words; 7 has the names and the current options block.
void ProjSettings::SerializeLegacy(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ThrowBadSchema(ar);
    if (ar.GetObjectSchema() < FirstLegacyObjectSchema)
        ThrowBadSchema(ar);
    int version = 0;
    ar.ReadInt(version);
    if (version <= 0 || version > NewestLegacyVersion)
        throw CArchiveException(CArchiveException::badSchema);
    // Version 1 passes the range test above but is refused too, so 2 is the lowest version that
    // loads.
    if (version == 1)
        ThrowBadSchema(ar);

    // Codes and names wait in locals until the whole body is read, because resolving them can add
    // materials to the database. A body that breaks off early has then added nothing.
    unsigned primaryCode = 0;
    unsigned secondaryCode = 0;
    CString primaryName;
    CString secondaryName;
    CString projectName;
    CString notes;
    ar.ReadUnsigned(m_reserved)
        .ReadUnsigned(primaryCode)
        .ReadString(primaryName)
        .ReadUnsigned(secondaryCode)
        .ReadString(secondaryName)
        .ReadString(projectName)
        .ReadString(notes);
    CString primaryBandingName;
    CString secondaryBandingName;
    const bool namesBandings = version >= FirstNamedBandingsVersion;
    if (namesBandings)
    {
        ar.ReadString(primaryBandingName).ReadString(secondaryBandingName);
        // The retired values are read only to move past them; skipping the reads would shift every
        // later field.
        unsigned retired = 0;
        if (version < FirstVersionWithoutRetiredWords)
            for (int i = 0; i < RetiredWordCount; ++i)
                ar.ReadUnsigned(retired);
        if (HasFourthRetiredWord(version))
            ar.ReadUnsigned(retired);
    }
    unsigned rotation = 0;
    if (HasLegacyRotation(version))
        ar.ReadUnsigned(rotation);
    if (version < FirstOptionsBlockVersion)
        ReadLegacyOptions(ar);
    else
        m_options.Serialize(ar);
    // The rotation is stored ahead of the options, but reading the options replaces the whole
    // block, so the value can only be applied afterwards.
    if (HasLegacyRotation(version))
        m_options.rotationMode = static_cast<int>(rotation);
    m_projectName = projectName;
    m_notes = notes;

    // This is the case for version 2, which stores no bandings: the defaults set by the
    // constructor are removed, for detached records too, so they do not pass for choices made in
    // the file.
    if (!namesBandings)
    {
        m_primaryBanding.reset();
        m_secondaryBanding.reset();
    }
    // A detached record drops the stored material and banding names here, so reading it never
    // searches the database or runs a command.
    if (m_detached)
        return;
    m_primaryMaterial = ResolveLegacyMaterial(ar, primaryCode, primaryName);
    m_secondaryMaterial = ResolveLegacyMaterial(ar, secondaryCode, secondaryName);
    if (namesBandings)
    {
        m_primaryBanding = ResolveLegacyBanding(primaryBandingName);
        m_secondaryBanding = ResolveLegacyBanding(secondaryBandingName);
    }
}
