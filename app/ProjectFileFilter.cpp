/*
 * Builds the filter string of the project file dialog by appending description and pattern pairs,
 * the import types coming from the import service. The order of the calls is the order of the
 * entries in the dialog.
 */
#include "app/ProjectFileFilter.h"

#include "foundation/ResourceText.h"
#include "import/IntegratedImportSvc.h"

namespace
{
constexpr int AllFormatsTextId = 4005;
constexpr int ProjectsTextId = 4007;
constexpr int ProjectExtensionTextId = 182;
constexpr int ReducedProjectsTextId = 506;
constexpr int ReducedExtensionTextId = 507;

void AddPair(CString& filter, const CString& description, const CString& patterns)
{
    filter += description + L"|" + patterns + L"|";
}
} // namespace

void AddImportTypeFilters(CString& filter, const IntegratedImportSvc& imports)
{
    for (const auto& [description, extension] : imports.GetFileFilters())
        AddPair(filter, description, L"*." + extension);
}

CString ProjectFileFilter(bool open, const IntegratedImportSvc& imports)
{
    const CString project = L"*." + GetResourceText(ProjectExtensionTextId);
    const CString reduced = L"*." + GetResourceText(ReducedExtensionTextId);
    CString filter;
    // The import patterns are joined on without a semicolon here, so GetExtensionPatterns has to
    // supply the leading one itself.
    if (open)
        AddPair(filter, GetResourceText(AllFormatsTextId),
                project + L";" + reduced + imports.GetExtensionPatterns());
    AddPair(filter, GetResourceText(ProjectsTextId), project);
    if (open)
    {
        AddPair(filter, GetResourceText(ReducedProjectsTextId), reduced);
        AddImportTypeFilters(filter, imports);
    }
    // The extra bar ends the list: a last pair "Text|*.x|" becomes "Text|*.x||".
    return filter + L"|";
}
