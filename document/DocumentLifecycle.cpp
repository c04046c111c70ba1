/*
 * Decides names and answers around opening, saving and closing a project, without keeping any
 * state. The take-over functions only return a result; the caller must put the title and path into
 * the document.
 */
#include "document/DocumentLifecycle.h"

#include "foundation/ResourceText.h"
#include "platform/core/DialogIds.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"

namespace DocumentLifecycle
{
CString SaveChangesName(const CString& path, const CString& title)
{
    if (!path.IsEmpty())
    {
        const CString fileTitle = GetFileTitle(path);
        if (!fileTitle.IsEmpty())
            return fileTitle;
    }
    if (!title.IsEmpty())
        return title;
    return GetResourceText(UntitledTextId);
}

SaveChangesAnswer AskSaveChanges(const CString& name)
{
    CString question;
    question.FormatMessage(GetResourceText(SaveChangesTextId), static_cast<LPCTSTR>(name));
    switch (AfxMessageBox(question, MB_YESNOCANCEL, SaveChangesHelpId))
    {
    case IDYES:
        return SaveChangesAnswer::Save;
    case IDNO:
        return SaveChangesAnswer::Discard;
    // Anything but a clear yes or no counts as Cancel, so changes are not discarded without an
    // answer.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

TakeOver TakeOverReducedEdition(const CString& openedPath)
{
    TakeOver result;
    const CString extension = PathFindExtension(openedPath);
    // The comparison ignores case; any other extension returns a result with applies false, which
    // tells the caller to keep the opened path.
    if (extension.CompareNoCase(ReducedEditionExtension) != 0)
        return result;
    return ProjectFileBeside(openedPath);
}

TakeOver ProjectFileBeside(const CString& sourcePath)
{
    TakeOver result;
    result.applies = true;
    CString path = sourcePath;
    // Desk.pkde becomes Desk.pkd in the same folder.
    PathRenameExtension(path, L"." + GetResourceText(ProjectExtensionTextId));
    CString name = path;
    PathStripPath(name);
    // The title is set even when the file exists; only the path then stays empty.
    result.title = name;
    if (!DoesFileExist(path))
        result.path = path;
    return result;
}

CString ProposedFileName(const CString& title, const CString& extension)
{
    // "Desk #2" is cut at the space and gives "Desk" plus the extension; a title without these
    // characters is used whole.
    const int cut = title.FindOneOf(L" #%;/\\");
    const CString stem = cut < 0 ? title : title.Left(cut);
    return stem + extension;
}
} // namespace DocumentLifecycle
