/*
 * Loads a second project and ties its parts to a target component, and also tells whether a chosen
 * file is the project already open. ReadProject opens the file and then passes each part through
 * BindPart. The caller can then fetch the part lists and call DetachParts to release them from
 * this document. The free functions at the end need no loaded project and compare paths only.
 */
#include "document/CDocumentData.h"

#include "foundation/ResourceText.h"
#include "materials/PinnedItemsRegistry.h"
#include "platform/core/CException.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace
{
constexpr int OwnFileTextId = 4137;
constexpr const wchar_t* OutOfMemoryText = L"Out of Memory!";

std::filesystem::path Canonical(const CString& path)
{
    std::error_code error;
    std::filesystem::path native(ToNativePath(path));
    // Makes the path absolute and resolves links and dot segments as far as the path exists, so
    // "jobs/old/../desk" and "jobs/desk" agree when no links are involved. On an error the path is
    // only tidied as text.
    std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(native, error), error);
    return error ? native.lexically_normal() : canonical;
}
} // namespace

CDocumentData::CDocumentData(std::shared_ptr<CComponent> target, const ProjectServices& services)
    : CPKRDoc(true, services), m_target(std::move(target))
{
}

bool CDocumentData::HasPinnedDiagrams() const
{
    const PinnedItemsRegistry* registry = GetOptMgr().GetPinnedItemsRegistry();
    // A manager without a registry counts as having nothing pinned.
    return registry && registry->HasPinnedItems();
}

bool CDocumentData::ReadProject(const CString& path)
{
    try
    {
        Open(path);
    }
    catch (const CException& e)
    {
        // A file that cannot be opened, a damaged one or one of a newer version: its own report.
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        // Parts are bound only after a complete load, so after a false result the lists must not
        // be used as bound parts.
        return false;
    }
    catch (const std::bad_alloc&)
    {
        AfxMessageBox(OutOfMemoryText, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    for (CMilledPart* part : GetMilledParts().GetParts())
        BindPart(*part);
    for (CNonMilledPart* part : GetOtherItems().GetParts())
        BindPart(*part);
    for (CLaborPart* part : GetLaborParts().GetParts())
        BindPart(*part);
    return true;
}

void CDocumentData::BindPart(CPartEx& part)
{
    // The link must be read before SetComponent replaces it below, since it tells which nested
    // component the part came from.
    const auto linked = part.GetComponent();
    if (linked && linked != CPKRDoc::GetRootComponent())
        if (const auto nested = FindComponentById(GetComponents(), linked->GetComponentId()))
        {
            part.PrependComponentId(nested->GetComponentId());
            // A part needed 2 times in a component used 3 times counts 6 in the target. Parts of
            // the root keep their quantity and get no extra id.
            part.MultiplyQuantity(nested->GetQuantity());
        }
    part.SetFromComponent(true);
    part.SetComponent(m_target);
}

std::vector<CMilledPart*> CDocumentData::GetMilledPartsRead() const
{
    // The result is a separate vector of the same part pointers, so it can be kept across
    // DetachParts.
    return GetMilledParts().GetParts();
}

std::vector<CNonMilledPart*> CDocumentData::GetNonMilledPartsRead() const
{
    return GetOtherItems().GetParts();
}

std::vector<CLaborPart*> CDocumentData::GetLaborPartsRead() const
{
    return GetLaborParts().GetParts();
}

void CDocumentData::DetachParts()
{
    // Fetch the three part lists before this call, because the getters above read from these same
    // containers.
    GetMilledParts().Release();
    GetOtherItems().Release();
    GetLaborParts().Release();
}

bool IsDocumentOwnFile(const CString& chosenPath, const CString& documentPath)
{
    // A project or choice without a path cannot match any file.
    if (chosenPath.IsEmpty() || documentPath.IsEmpty())
        return false;
    std::error_code error;
    const std::filesystem::path chosen(ToNativePath(chosenPath));
    const std::filesystem::path own(ToNativePath(documentPath));
    // This compares the files themselves, so different spellings and links match. It fails when a
    // file cannot be examined, for example because it does not exist, and the path comparison
    // below then decides.
    if (std::filesystem::equivalent(chosen, own, error))
        return true;
    return Canonical(chosenPath) == Canonical(documentPath);
}

bool RefuseOwnFile(const CString& chosenPath, const CString& documentPath)
{
    if (!IsDocumentOwnFile(chosenPath, documentPath))
        return false;
    AfxMessageBox(GetResourceText(OwnFileTextId), MB_OK | MB_ICONEXCLAMATION);
    return true;
}
