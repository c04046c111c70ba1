/*
 * Holds the fields that the kinds of part share, and copies, compares, counts, relinks and stores
 * them. Storing reduces the sub-assembly to its name and the component to its ID; loading turns
 * these into placeholder objects, so RelinkReferences has to run afterwards to put the project's
 * own objects in their place. The current and the old body are written in the same field order but
 * under separate version numbers. Derived classes add their own data through virtual hooks, which
 * do nothing or return neutral values here.
 */
#include "project/CPartEx.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "project/LegacyReadState.h"

IMPLEMENT_SERIAL(CPartEx, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
// Lower than ShortBaseVersion, so these numbers do not run in order of layout size, and a new
// layout cannot take 7.
constexpr int CurrentBaseVersion = 6;
// The short base body, read but never written.
constexpr int ShortBaseVersion = 7;
constexpr int OldBaseWrittenVersion = 5;
constexpr unsigned OldBaseMaxVersion = 5;
// Below this object schema the old body has no version number of its own and starts with the part
// ID.
constexpr UINT FirstSchemaWithBaseVersion = 6;
// Clears the top bit, which VERSIONABLE_SCHEMA occupies, so that the plain schema number can be
// compared.
constexpr UINT SchemaMask = 0x7FFFFFFFu;
} // namespace

uint64_t GetMilledPartListHintMask()
{
    return 0x402019;
}

uint64_t GetNonMilledPartListHintMask()
{
    return 0x201A;
}

uint64_t GetLaborPartListHintMask()
{
    return 0x201C;
}

uint64_t GetMilledPartListChangeMask()
{
    return 1;
}

uint64_t GetNonMilledPartListChangeMask()
{
    return 0;
}

uint64_t GetLaborPartListChangeMask()
{
    return 0;
}

// The ID starts as number 1 with the text "0001". The sub-assembly starts as the shared
// no-sub-assembly object, not as null, because RelinkReferences compares against that object.
CPartEx::CPartEx() : m_id(1), m_subAssembly(GetNoSubAssembly()) {}

CPartEx::CPartEx(const CPartID& id) : m_id(id), m_subAssembly(GetNoSubAssembly()) {}

// Copies base fields only: the derived part of the object does not exist yet, so a derived class
// has to copy its own fields.
CPartEx::CPartEx(const CPartEx& other) : CObject(), m_subAssembly(GetNoSubAssembly())
{
    CPartEx::CopyFrom(other);
}

CPartEx::~CPartEx() = default;

void CPartEx::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    SerializeOldBody(wrapper);
}

// The ID is copied by value, but the sub-assembly and component objects are shared with the
// source. The lock is dropped even when a part is copied onto itself.
void CPartEx::CopyFrom(const CPartEx& other)
{
    m_id.CopyFrom(other.m_id);
    m_description = other.m_description;
    m_copies = other.m_copies;
    m_subAssembly = other.m_subAssembly;
    m_component = other.m_component;
    m_componentSuffix = other.m_componentSuffix;
    m_quantityMultiplier = other.m_quantityMultiplier;
    m_fromComponent = other.m_fromComponent;
    m_notes = other.m_notes;
    m_info = other.m_info;
    m_locked = false;
}

CPartEx* CPartEx::Clone() const
{
    return nullptr;
}

uint64_t CPartEx::GetChangeFlags(const CPartEx&) const
{
    return 0;
}

uint64_t CPartEx::GetChangeExtraFlags(const CPartEx&) const
{
    return 0;
}

void CPartEx::WriteExtraFields(std::vector<CParseField>&) const {}

// Takes no field and leaves the position where it is, so a base part accepts whatever list it is
// given.
bool CPartEx::ReadExtraFields(const std::vector<CParseField>&, size_t&)
{
    return true;
}

// Compares sub-assemblies by name, so a placeholder from a loaded file matches the project's
// object of that name, and null matches an empty name. ID texts are compared in every ID style.
// Copies, notes and the component link do not count.
bool CPartEx::IsSame(const CPartEx& other) const
{
    const CString ownName = m_subAssembly ? m_subAssembly->GetName() : CString();
    const CString otherName = other.m_subAssembly ? other.m_subAssembly->GetName() : CString();
    return m_id.HasSameText(other.m_id) && m_description == other.m_description && ownName == otherName;
}

void CPartEx::ApplyEdit(IPartsDoc&, const CPartEx&) {}

// Stricter than IsSame on sub-assemblies: two objects with one name count as different. The ID
// comparison follows the program-wide style, so a changed ID text alone goes unnoticed in the
// number style.
bool CPartEx::BaseDiffersForLists(const CPartEx& edited) const
{
    return m_id != edited.m_id || m_description != edited.m_description ||
           m_subAssembly != edited.m_subAssembly;
}

void CPartEx::SetSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly)
{
    m_subAssembly = subAssembly ? subAssembly : GetNoSubAssembly();
}

PartCount CPartEx::GetComponentMultiplier() const
{
    // A part is always given a component before it is counted; without one it counts once.
    const PartCount quantity = m_component ? m_component->GetQuantity() : 1;
    return SaturatingMultiply(quantity, m_quantityMultiplier);
}

// With a component quantity of 3, a multiplier of 2 and 4 copies, the multiplier step gives 6 and
// the total is 24.
PartCount CPartEx::GetTotalCopies() const
{
    return SaturatingMultiply(GetComponentMultiplier(), m_copies);
}

bool CPartEx::HasCuttableTotal() const
{
    const PartCount total = GetTotalCopies();
    // A total of 0 and the maximum itself both pass. The lower bound matters because copies and
    // multiplier are signed and can be set to negative values.
    return total >= 0 && total <= MaxCuttableCopies;
}

CString CPartEx::FormatQuantityText() const
{
    CString text;
    // The cast makes the variable argument match %lld whatever integer type PartCount is. Copies
    // are not part of this text.
    text.Format(L"%lld", static_cast<long long>(GetComponentMultiplier()));
    return text;
}

CString CPartEx::FormatCopies() const
{
    CString text;
    text.Format(L"%d", m_copies);
    return text;
}

void CPartEx::PrependComponentId(const CString& id)
{
    // Builds the path from the inside out: "B" put into an empty suffix gives "B", then "A" gives
    // "A-B". GetComponentText puts the component's own ID in front, as in "C-A-B".
    m_componentSuffix = m_componentSuffix.IsEmpty() ? id : id + L"-" + m_componentSuffix;
}

bool CPartEx::MultiplyQuantity(int factor)
{
    int product = 0;
    // The product goes to a local first, so an overflow leaves the multiplier as it was: 65536
    // times 65536 does not fit and returns false.
    if (__builtin_mul_overflow(m_quantityMultiplier, factor, &product))
        return false;
    m_quantityMultiplier = product;
    return true;
}

// Leaves m_component alone; the caller has to point it at the right component, as RelinkReferences
// does with the root.
void CPartEx::ClearComponentLink()
{
    m_fromComponent = 0;
    m_componentSuffix.Empty();
    m_quantityMultiplier = 1;
}

CString CPartEx::GetComponentText() const
{
    CString text = m_component ? m_component->GetComponentId() : CString();
    if (!m_componentSuffix.IsEmpty())
        text += L"-" + m_componentSuffix;
    return text;
}

void CPartEx::RelinkReferences(const SubAssemblyList& subAssemblies, const ComponentList& components,
                               const std::shared_ptr<CComponent>& root,
                               const SubAssemblyAdder& addSubAssembly)
{
    // The sub-assembly is settled first and does not depend on the component link. The
    // no-sub-assembly object needs no search.
    if (m_subAssembly != GetNoSubAssembly())
    {
        if (!m_subAssembly || m_subAssembly->GetName().IsEmpty())
            m_subAssembly = GetNoSubAssembly();
        else if (std::find(subAssemblies.begin(), subAssemblies.end(), m_subAssembly) == subAssemblies.end())
        {
            // The project's object of the same name replaces a placeholder. With no such name the
            // part keeps its own object and hands that same one to the adder, so part and project
            // end up sharing it.
            if (auto found = FindSubAssemblyByName(subAssemblies, m_subAssembly->GetName()))
                m_subAssembly = found;
            else if (addSubAssembly)
                addSubAssembly(m_subAssembly);
        }
    }
    // A part that did not come from a component belongs to the root, whatever m_component held
    // before.
    if (m_fromComponent == 0)
    {
        m_component = root;
        return;
    }
    auto found = m_component ? FindComponentById(components, m_component->GetComponentId()) : nullptr;
    if (found)
    {
        m_component = found;
        return;
    }
    // The linked component is gone. The multiplier belonged to that link, so it returns to 1 along
    // with the suffix; otherwise the part would still be counted several times under the root.
    m_component = root;
    ClearComponentLink();
}

CString CPartEx::GetNotesText() const
{
    return GetNotePrefix() + m_notes;
}

void CPartEx::RemapForLock(const std::shared_ptr<IdentityMapper>& mapper)
{
    m_locked = true;
    RemapMaterials(mapper);
}

// The lock is cleared first, so overrides of the two hooks already see an unlocked part.
void CPartEx::RefreshDerived()
{
    m_locked = false;
    RelinkMaterials();
    ClearPinnedCopies();
}

int CPartEx::SerializeBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>&)
{
    return SerializeBaseBody(ar);
}

void CPartEx::SerializeOldBody(ArchiveWrapper& ar)
{
    SerializeBaseOldBody(ar);
}

// Needs m_fromComponent to be read already. When it is 0 the stored component ID is dropped, since
// RelinkReferences will assign the root anyway.
void CPartEx::TakeStoredReferences(const CString& subAssemblyName, const CString& componentId)
{
    // Placeholders; the document replaces them with the project's own objects by name.
    if (m_fromComponent != 0)
        m_component = std::make_shared<CComponent>(componentId);
    m_subAssembly =
        subAssemblyName.IsEmpty() ? GetNoSubAssembly() : std::make_shared<CSubAssembly>(subAssemblyName);
}

int CPartEx::SerializeBaseBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        // The order must match the full read below field for field, because reading goes by
        // position. Null references are written as empty strings.
        ar.WriteInt(CurrentBaseVersion)
            .WriteString(m_description)
            .WriteInt(m_copies)
            .WriteString(m_subAssembly ? m_subAssembly->GetName() : CString())
            .WriteString(m_component ? m_component->GetComponentId() : CString())
            .WriteString(m_componentSuffix)
            .WriteInt(m_quantityMultiplier)
            .WriteUnsigned(m_fromComponent)
            .WriteString(m_notes)
            .WriteString(m_info)
            .WriteBool(m_locked);
        m_id.SerializeBody(ar);
        return CurrentBaseVersion;
    }
    // The limit passed is 7, the highest base version, not the version written. Anything accepted
    // other than 7 is read in the full layout.
    const auto version = static_cast<int>(ReadSchemaVersion(ar, ShortBaseVersion));
    if (version == ShortBaseVersion)
    {
        ar.ReadString(m_description)
            .ReadInt(m_copies)
            .ReadString(m_notes)
            .ReadString(m_info)
            .ReadBool(m_locked);
        m_id.SerializeBody(ar);
        // The short body stores no link or sub-assembly, so these become the values of an unlinked
        // part, and RelinkReferences then puts it under the root.
        m_quantityMultiplier = 1;
        m_fromComponent = 0;
        m_subAssembly = GetNoSubAssembly();
        return version;
    }
    CString subAssemblyName;
    CString componentId;
    ar.ReadString(m_description)
        .ReadInt(m_copies)
        .ReadString(subAssemblyName)
        .ReadString(componentId)
        .ReadString(m_componentSuffix)
        .ReadInt(m_quantityMultiplier)
        .ReadUnsigned(m_fromComponent)
        .ReadString(m_notes)
        .ReadString(m_info)
        .ReadBool(m_locked);
    m_id.SerializeBody(ar);
    TakeStoredReferences(subAssemblyName, componentId);
    return version;
}

void CPartEx::SerializeBaseOldBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(OldBaseWrittenVersion)
            .WriteString(m_description)
            .WriteInt(m_copies)
            .WriteString(m_subAssembly ? m_subAssembly->GetName() : CString())
            .WriteString(m_component ? m_component->GetComponentId() : CString())
            .WriteString(m_componentSuffix)
            .WriteInt(m_quantityMultiplier)
            .WriteUnsigned(m_fromComponent)
            .WriteString(m_notes)
            .WriteString(m_info)
            .WriteBool(m_locked);
        m_id.SerializeBody(ar);
        return;
    }
    CString subAssemblyName;
    CString componentId;
    bool hasLockedField = false;
    // The schema decides the layout before anything is read: the oldest bodies begin with the ID,
    // later ones with a version number and have the ID last.
    if ((ar.GetObjectSchema() & SchemaMask) < FirstSchemaWithBaseVersion)
    {
        m_id.SerializeBody(ar);
        ar.ReadString(m_description).ReadInt(m_copies).ReadString(subAssemblyName);
    }
    else
    {
        const auto version = ReadSchemaVersion(ar, OldBaseMaxVersion);
        ar.ReadString(m_description).ReadInt(m_copies).ReadString(subAssemblyName);
        // Fields missing from an older version keep the value the object already has. Version 3,
        // for example, reads the component link and the notes but neither info nor the lock.
        if (version > 1)
            ar.ReadString(componentId)
                .ReadString(m_componentSuffix)
                .ReadInt(m_quantityMultiplier)
                .ReadUnsigned(m_fromComponent);
        if (version > 2)
            ar.ReadString(m_notes);
        if (version > 4)
            ar.ReadString(m_info);
        // The lock came in version 4 and info in version 5, yet info stands before the lock in the
        // body, so these two tests must keep their order.
        if (version > 3)
        {
            ar.ReadBool(m_locked);
            hasLockedField = true;
        }
        m_id.SerializeBody(ar);
    }
    // Without a stored flag the part takes its lock from the project being read.
    if (!hasLockedField)
        m_locked = IsReadingLockedProject();
    TakeStoredReferences(subAssemblyName, componentId);
}
