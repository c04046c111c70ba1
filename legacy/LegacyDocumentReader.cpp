/*
 * Reads the body of an older project document into ProjectContents and brings it to the state a
 * current project has. Read fixes the order, since each step starts where the last one left the
 * archive: lock flag, pro-rate choice, bandings, settings and part lists, layouts, then components
 * and proposal. Bandings and layouts are read only for a locked project. Numbers noted while the
 * milled parts are read let the layouts find their parts afterwards. At the end a locked project
 * has its materials remapped, while an unlocked, attached one is relinked to the database and has
 * its optimization built from the parts.
 */
#include "legacy/LegacyDocumentReader.h"

#include "document/CPKRDoc.h"
#include "document/IProjectFileBody.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "legacy/CSubAssembly.h"
#include "legacy/ConvertNMBanding.h"
#include "legacy/LegacyArchive.h"
#include "legacy/LegacyLayoutSetReader.h"
#include "materials/CNMBanding.h"
#include "materials/RecordCollections.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/LegacyReadState.h"
#include "project/MaterialRelink.h"
#include "project/PanelGlueupPart.h"

namespace legacy
{
namespace
{
// From this document schema the part lists are counted and labor items exist.
constexpr UINT CountedListsSchema = 0x8000000B;
// These two number a part list's own header; the three below are document versions and are
// compared with documentVersion.
constexpr int NewestListVersion = 2;
constexpr int TypedListVersion = 1;
constexpr DWORD ProRateVersion = 6;
constexpr DWORD SubAssemblyObjectListVersion = 4;
constexpr DWORD CountedBandingListVersion = 7;

// While the parts are read they take the project's lock state.
class ReadingLockedProject
{
public:
    // The former state is put back by the destructor, so it also returns when a part read throws.
    explicit ReadingLockedProject(bool locked) : m_before(IsReadingLockedProject())
    {
        SetReadingLockedProject(locked);
    }
    ~ReadingLockedProject() { SetReadingLockedProject(m_before); }
    ReadingLockedProject(const ReadingLockedProject&) = delete;
    ReadingLockedProject& operator=(const ReadingLockedProject&) = delete;

private:
    bool m_before;
};

bool HasCountedLists(ArchiveWrapper& ar)
{
    // The constant carries the versionable bit as its top bit, so 0x8000000B means schema 11 and
    // the wrapper's value is compared unmasked.
    return ar.GetObjectSchema() >= CountedListsSchema;
}

// The framework's object list of one part class, each part created from its stored class name.
template <class Part>
void ReadPartObjectList(PartContainer<Part>& parts, ArchiveWrapper& ar, const CRuntimeClass* partClass,
                        std::vector<int>* storedNumbers)
{
    CArchive& archive = ar.GetArchive();
    for (ULONGLONG n = archive.ReadCount(); n > 0; --n)
    {
        CObject* object = archive.ReadObject(partClass);
        // The list owns each part once: a null or repeated entry is damage.
        if (!object || archive.WasLastObjectReference())
            ThrowBadSchema(ar);
        // The static_cast relies on ReadObject refusing a class not derived from partClass. The
        // unique_ptr holds the part until Append takes it.
        std::unique_ptr<Part> part(static_cast<Part*>(object));
        // One number is noted for each part appended, in the same order; NumberedParts later pairs
        // the two lists by index.
        if (storedNumbers)
            storedNumbers->push_back(part->GetPartID().GetNumber());
        parts.Append(part.release());
    }
}

template <class Part, class Make>
void ReadPartList(PartContainer<Part>& parts, ArchiveWrapper& ar, const CRuntimeClass* partClass, Make make,
                  std::vector<int>* storedNumbers = nullptr)
{
    if (!HasCountedLists(ar))
    {
        ReadPartObjectList(parts, ar, partClass, storedNumbers);
        return;
    }
    // A counted list is a version, a marker of 0, a count, then the parts. Version 0 has no type
    // codes, so its parts are made as PartType::Base; from version 1 a code precedes each part,
    // and MakePlain ignores it.
    int version = 0;
    ar.ReadInt(version);
    if (version < 0 || version > NewestListVersion)
        ThrowBadSchema(ar);
    int marker = 0;
    ar.ReadInt(marker);
    if (marker != 0)
        ThrowBadSchema(ar);
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        unsigned typeCode = PartType::Base;
        if (version >= TypedListVersion)
            ar.ReadUnsigned(typeCode);
        std::unique_ptr<Part> part = make(typeCode);
        part->SerializeOldBody(ar);
        if (storedNumbers)
            storedNumbers->push_back(part->GetPartID().GetNumber());
        parts.Append(part.release());
    }
}

template <class Part>
std::unique_ptr<Part> MakePlain(unsigned)
{
    return std::make_unique<Part>();
}
} // namespace

void SerializeBandingList(BandingList& list, ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ThrowBadSchema(ar);
    RecordCollections::ReadVectorWith(
        ar, list,
        [] { return std::static_pointer_cast<IBandingMaterial>(std::make_shared<SimpleBanding>()); },
        [&ar](IBandingMaterial& banding) { banding.ReadLegacyBody(ar); });
}

void ReadMilledPartList(PartContainer<CMilledPart>& parts, ArchiveWrapper& ar,
                        std::vector<int>* storedNumbers)
{
    ReadPartList(
        parts, ar, RUNTIME_CLASS(CMilledPart),
        [](unsigned typeCode) { return std::unique_ptr<CMilledPart>(CreateMilledPartOfType(typeCode)); },
        storedNumbers);
}

void ReadOtherPartList(PartContainer<CNonMilledPart>& parts, ArchiveWrapper& ar)
{
    ReadPartList(parts, ar, RUNTIME_CLASS(CNonMilledPart), &MakePlain<CNonMilledPart>);
}

void ReadLaborPartList(PartContainer<CLaborPart>& parts, ArchiveWrapper& ar)
{
    ReadPartList(parts, ar, RUNTIME_CLASS(CLaborPart), &MakePlain<CLaborPart>);
}

LegacyDocumentReader::LegacyDocumentReader(ProjectContents& contents, IProjectFileBody& body,
                                           ArchiveWrapper& ar)
    : m_contents(contents), m_body(body), m_ar(ar)
{
}

void LegacyDocumentReader::Read(DWORD documentVersion)
{
    if (documentVersion < OldestVersion || documentVersion > NewestVersion)
        throw CArchiveException(CArchiveException::badSchema);
    unsigned locked = 0;
    m_ar.ReadUnsigned(locked);
    m_body.SetLocked(locked != 0);
    if (locked != 0 && !m_body.IsDetached())
        m_body.EnterLockedProjectMode();
    if (documentVersion >= ProRateVersion)
    {
        bool proRate = false;
        m_ar.ReadBool(proRate);
        // The choice stays with the locked project, as it does for current files.
        if (locked != 0)
            m_body.TakeLockedProRate(proRate);
    }
    if (locked != 0)
    {
        // Only version 7 uses the counted record list; every other version of a locked file holds
        // CNMBanding bodies that need converting.
        if (documentVersion == CountedBandingListVersion)
            ReadBandingList();
        else
            ReadOldBandingList();
    }
    {
        // The enclosing block ends this lock state right after the parts, before relinking and
        // layouts.
        ReadingLockedProject lockState(locked != 0);
        ReadBody(documentVersion);
    }
    if (locked != 0)
    {
        // The parts take the database's materials of their names before the layouts name them.
        if (!m_body.IsDetached())
            RelinkPartMaterials();
        LegacyLayoutSetReader layouts(m_contents, m_ar, &m_bandings, NumberedParts());
        layouts.Read(documentVersion);
    }
    m_body.SerializeRootComponent(m_ar);
    m_body.SerializeComponents(m_ar);
    m_body.SerializeProposal(m_ar);
    AddBandingsToDatabase();
    if (locked != 0)
    {
        LockConvertedProject();
        return;
    }
    // Old bodies name their materials: the parts take the database's materials of those names. No
    // manager's block is stored: the targets and bills are built from the parts, as adding them does.
    if (!m_body.IsDetached() && m_contents.optimization)
    {
        RelinkPartMaterials();
        for (CMilledPart* part : m_contents.milledParts.GetParts())
            m_contents.optimization->OnMilledPartAdded(*part);
        for (CNonMilledPart* part : m_contents.otherItems.GetParts())
            m_contents.optimization->OnOtherItemAdded(*part);
        for (CLaborPart* part : m_contents.laborParts.GetParts())
            m_contents.optimization->OnLaborPartAdded(*part);
    }
}

std::vector<std::pair<int, CMilledPart*>> LegacyDocumentReader::NumberedParts() const
{
    std::vector<std::pair<int, CMilledPart*>> numbered;
    const auto& parts = m_contents.milledParts.GetParts();
    // Stops at the shorter list. Stored numbers 7 and 9 with two parts give (7, first part) and
    // (9, second part), so a layout naming 9 gets the second part whatever its present number.
    for (size_t i = 0; i < parts.size() && i < m_storedNumbers.size(); ++i)
        numbered.emplace_back(m_storedNumbers[i], parts[i]);
    return numbered;
}

void LegacyDocumentReader::RelinkPartMaterials()
{
    // Runs at most once per read: before the layouts in a locked project, before the optimization
    // hooks in an unlocked one, and not at all for a detached body.
    for (CMilledPart* part : m_contents.milledParts.GetParts())
        part->RelinkMaterials();
    for (CNonMilledPart* part : m_contents.otherItems.GetParts())
        part->RelinkMaterials();
    for (CLaborPart* part : m_contents.laborParts.GetParts())
        part->RelinkMaterials();
}

// The converted project is left as locking it today leaves it: its parts, settings and bills keep
// copies of their own of the materials they use.
void LegacyDocumentReader::LockConvertedProject()
{
    // One mapper is passed to parts, settings and optimization alike, so they share its mappings;
    // a fresh one per call would know nothing of what was already remapped.
    auto mapper = std::make_shared<IdentityMapper>(m_contents.milledParts.GetSharedParts());
    for (CMilledPart* part : m_contents.milledParts.GetParts())
        part->RemapForLock(mapper);
    for (CNonMilledPart* part : m_contents.otherItems.GetParts())
        part->RemapForLock(mapper);
    for (CLaborPart* part : m_contents.laborParts.GetParts())
        part->RemapForLock(mapper);
    m_contents.settings.RemapForLock(mapper);
    if (m_contents.optimization)
        m_contents.optimization->RemapForLock(mapper);
}

void LegacyDocumentReader::ReadBandingList()
{
    SerializeBandingList(m_bandings, m_ar);
}

void LegacyDocumentReader::ReadOldBandingList()
{
    m_bandings.clear();
    const int count = RecordCollections::ReadCount(m_ar);
    // Each stored entry gives one list entry, even if it converts to the default banding, so
    // positions in m_bandings match the file.
    for (int i = 0; i < count; ++i)
    {
        auto banding = std::make_shared<CNMBanding>();
        banding->LoadBody(m_ar);
        m_bandings.push_back(ConvertNMBanding(std::move(banding)));
    }
}

void LegacyDocumentReader::ReadBody(DWORD documentVersion)
{
    if (m_body.IsDetached())
    {
        // A project read only for its parts keeps nothing of the settings but the name.
        ProjSettings scratch(true);
        // The block is read in full even though little is kept, because the sub-assemblies follow
        // directly behind it.
        scratch.SerializeLegacy(m_ar);
        m_contents.settings.GetProjectName() = scratch.GetProjectName();
    }
    else
        m_contents.settings.SerializeLegacy(m_ar);
    if (documentVersion == SubAssemblyObjectListVersion)
        m_contents.subAssemblies = ReadOldSubAssemblyList(m_ar.GetArchive());
    else
        m_body.SerializeSubAssemblies(m_ar);
    ReadMilledPartList(m_contents.milledParts, m_ar, &m_storedNumbers);
    ReadOtherPartList(m_contents.otherItems, m_ar);
    // A labor read on an older schema would consume the data stored next.
    if (HasCountedLists(m_ar))
        ReadLaborPartList(m_contents.laborParts, m_ar);
}

void LegacyDocumentReader::AddBandingsToDatabase()
{
    if (m_body.IsDetached())
        return;
    // The default banding is tested by name and by object, so neither a namesake nor the default
    // itself is added. In an unlocked project no bandings were read and the loop does nothing.
    for (const auto& banding : m_bandings)
        if (banding && banding->GetName() != ProjectFile::FixedDefaultName && banding != GetDefaultBanding())
            FindOrCreateBandingMaterial(banding, false);
}

void LegacyProjectReader::Read(ProjectContents& contents, IProjectFileBody& body, ArchiveWrapper& ar,
                               DWORD documentVersion)
{
    // Each project gets a new reader: m_storedNumbers is only appended to, so numbers left from an
    // earlier read would be paired with the wrong parts.
    LegacyDocumentReader reader(contents, body, ar);
    reader.Read(documentVersion);
}
}
