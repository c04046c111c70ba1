#pragma once

#include "platform/core/CString.h"

// The rules of the project's open, save and close that do not depend on the window framework; the
// framework's document calls them.
namespace DocumentLifecycle
{
inline constexpr int SaveChangesTextId = 5092;
inline constexpr int UntitledTextId = 5093;
inline constexpr int ProjectExtensionTextId = 182;
inline constexpr unsigned SaveChangesHelpId = 0xF103;
inline constexpr const wchar_t* ReducedEditionExtension = L".pkde";

// The name the save-changes question shows: the file title of the path, else the title, else
// "Untitled".
CString SaveChangesName(const CString& path, const CString& title);

enum class SaveChangesAnswer
{
    Save,
    Discard,
    Cancel
};
// Asks whether to save the changes (Yes, No, Cancel).
SaveChangesAnswer AskSaveChanges(const CString& name);

// What a reduced-edition file becomes when it is opened: the document is titled and (when that name
// is free) placed as the ".pkd" file beside it, so the next save leaves the reduced file untouched.
// When a ".pkd" of that name exists already the path stays empty and the next save asks for a name,
// so that file is never overwritten unasked.
struct TakeOver
{
    bool applies = false;
    CString title;
    CString path;
};
TakeOver TakeOverReducedEdition(const CString& openedPath);
// The ".pkd" file beside any file a project comes from (an import, a reduced-edition file): its name
// as the title, and its path unless a file of that name exists already.
TakeOver ProjectFileBeside(const CString& sourcePath);

// The name a first save proposes: the title cut at the first of space, '#', '%', ';', '/' and '\',
// with the extension (".pkd") appended.
CString ProposedFileName(const CString& title, const CString& extension);
} // namespace DocumentLifecycle
