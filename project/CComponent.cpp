/*
 * Keeps a component's identity, source file and quantity together with the parts read from its
 * project, and saves the component list. The three part lists hold raw pointers that the component
 * owns: LoadFromProject takes them over, DeleteHeldParts frees them and DetachParts gives them up.
 * Copies and the archive carry the descriptive values but not the parts. Two further functions
 * compare a component before and after an edit to tell which views need updating.
 */
#include "project/CComponent.h"

#include "commands/UpdateHint.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/IDocumentData.h"

namespace
{
constexpr int ListVersion = 0;
// A changed quantity changes the copies of every part of the component: lists, costs and layouts.
constexpr uint64_t QuantityFlags = HintFlags::Reports | HintFlags::PartReports |
                                   HintFlags::PartsAndMaterials | HintFlags::Pricing |
                                   HintFlags::BillOfMaterials | HintFlags::AllPartLists;
} // namespace

// The shared_from_this base starts fresh, so the copy does not share the original's ownership. The
// copy holds no parts.
CComponent::CComponent(const CComponent& other) : std::enable_shared_from_this<CComponent>()
{
    CopyFrom(other);
}

CComponent::~CComponent()
{
    DeleteHeldParts();
}

CString CComponent::GetQuantityText() const
{
    CString text;
    text.Format(L"%d", m_quantity);
    return text;
}

bool CComponent::HoldsParts() const
{
    return !m_milledParts.empty() || !m_nonMilledParts.empty() || !m_laborParts.empty();
}

// Forgets the parts without deleting them. Another owner must already have the pointers, or the
// parts leak.
void CComponent::DetachParts()
{
    m_milledParts.clear();
    m_nonMilledParts.clear();
    m_laborParts.clear();
}

void CComponent::DeleteHeldParts()
{
    for (CMilledPart* part : m_milledParts)
        delete part;
    for (CNonMilledPart* part : m_nonMilledParts)
        delete part;
    for (CLaborPart* part : m_laborParts)
        delete part;
    // Clearing the lists leaves no dangling pointers, so a second call, or the destructor after
    // Reset, finds nothing to delete.
    DetachParts();
}

void CComponent::Reset()
{
    m_componentId.Empty();
    m_filePath.Empty();
    m_fileName.Empty();
    m_projectName.Empty();
    m_quantity = 1;
    DeleteHeldParts();
    m_sourceLockState = 0;
    m_sourceHasPinnedDiagrams = false;
    m_pinnedInProject = false;
}

// Held parts are left out on purpose of ownership: if two components had the same raw pointers,
// both would delete them. The target keeps whatever parts it already holds.
void CComponent::CopyFrom(const CComponent& other)
{
    m_componentId = other.m_componentId;
    m_filePath = other.m_filePath;
    m_fileName = other.m_fileName;
    m_projectName = other.m_projectName;
    m_quantity = other.m_quantity;
    m_sourceLockState = other.m_sourceLockState;
    m_sourceHasPinnedDiagrams = other.m_sourceHasPinnedDiagrams;
    m_pinnedInProject = other.m_pinnedInProject;
}

void CComponent::ClearDraggedOffCopies()
{
    for (CMilledPart* part : m_milledParts)
        part->SetDraggedOffCopies(0);
}

void CComponent::UpdatePinnedParts(const std::vector<CMilledPart*>& projectParts)
{
    m_pinnedInProject = false;
    // Matches by object identity, not by ID, so a part that refers to another component object
    // with an equal ID does not count.
    for (const CMilledPart* part : projectParts)
        if (part->GetComponent().get() == this && part->HasPinnedCopies())
        {
            m_pinnedInProject = true;
            return;
        }
}

bool CComponent::LoadFromProject(IDocumentData& data)
{
    // A failed or cancelled read returns before anything changes, so the parts held so far stay in
    // place.
    if (!data.ReadProject(m_filePath) || data.IsLoadCancelled())
        return false;
    DeleteHeldParts();
    m_componentId = data.GetRootComponentId();
    m_milledParts = data.GetMilledPartsRead();
    m_nonMilledParts = data.GetNonMilledPartsRead();
    m_laborParts = data.GetLaborPartsRead();
    m_projectName = data.GetProjectName();
    m_sourceLockState = data.GetLockState();
    m_sourceHasPinnedDiagrams = data.HasPinnedDiagrams();
    // This component deletes the parts it holds, so the reader has to let go of them, and only
    // after the three lists have been taken.
    data.DetachParts();
    return true;
}

void CComponent::SerializeBody(ArchiveWrapper& ar)
{
    // Reading must follow the order of writing. The lock state, the pinned flags and the held
    // parts are not archived. A version other than BodyVersion is refused before any field is
    // read.
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion)
            .WriteString(m_componentId)
            .WriteString(m_filePath)
            .WriteString(m_fileName)
            .WriteString(m_projectName)
            .WriteInt(m_quantity);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != BodyVersion)
        ThrowBadSchema(ar);
    ar.ReadString(m_componentId)
        .ReadString(m_filePath)
        .ReadString(m_fileName)
        .ReadString(m_projectName)
        .ReadInt(m_quantity);
}

std::shared_ptr<CComponent> FindComponentById(const ComponentList& list, const CString& id)
{
    // Null entries are skipped, and the first match wins if IDs repeat.
    for (const auto& component : list)
        if (component && component->GetComponentId().CompareNoCase(id) == 0)
            return component;
    return nullptr;
}

uint64_t ComponentHintFlags(const CComponent& before, const CComponent& after)
{
    // Quantity goes first because its flags already include AllPartLists, so a change of both
    // values needs nothing added. The ID comparison is case-sensitive, unlike FindComponentById,
    // so "a1" changed to "A1" still updates the lists.
    if (before.GetQuantity() != after.GetQuantity())
        return QuantityFlags;
    if (before.GetComponentId() != after.GetComponentId())
        return HintFlags::AllPartLists;
    return 0;
}

uint64_t ComponentHintExtraFlags(const CComponent& before, const CComponent& after)
{
    // Tests in the same order as ComponentHintFlags, so both describe the same change.
    if (before.GetQuantity() != after.GetQuantity())
        return ExtraHintFlags::RebuildLayouts;
    if (before.GetComponentId() != after.GetComponentId())
        return ExtraHintFlags::PartNumbers;
    return 0;
}

void SerializeComponentList(ArchiveWrapper& ar, ComponentList& list)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(ListVersion).WriteUnsigned(static_cast<unsigned>(list.size()));
        // Entries are dereferenced unchecked, so a list being stored must not contain null.
        for (const auto& component : list)
            component->SerializeBody(ar);
        return;
    }
    // The old entries go before reading starts, so if reading throws, the list holds only the
    // components completed until then.
    list.clear();
    int version = 0;
    ar.ReadInt(version);
    if (version != ListVersion)
        ThrowBadSchema(ar);
    unsigned count = 0;
    ar.ReadUnsigned(count);
    for (unsigned i = 0; i < count; ++i)
    {
        auto component = std::make_shared<CComponent>();
        component->SerializeBody(ar);
        list.push_back(component);
    }
}
