#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

class CCmdUI;
class CMenu;

// The captions of the main window's commands in a translated language. The menus are made with
// their English texts; when the program runs in another language each command's item takes the
// caption of its text number from the text provider (the part after a tab is the item's
// shortcut), where that language has the text.
namespace CommandCaptions
{
// The text number of a command's caption; 0 for a command without one, or whose own update
// handler sets its text (Undo, Redo, Project Locked, the shared-materials commands whose texts
// follow the shared file's state, and those the raw-materials window captions itself).
int TextIdOf(UINT command);
// The edit commands take their captions only while the view takes its command texts from the
// resources.
bool IsEditCommand(UINT command);
// Sets the item's caption from its text when the language is not the default one.
void Apply(UINT command, CCmdUI* ui, bool editTextsFromResources);

// The text in a translated language; empty in the default language and where the language has
// no such text.
CString Translated(int textId);
// The status-bar prompt of a command in a translated language (its text up to the first line
// break); empty where the program's own prompt serves.
CString TranslatedPrompt(UINT command);
// The sub-menus of the menu (and theirs) take their captions in a translated language; a sub-menu
// is known by its first command.
void CaptionSubMenus(CMenu& menu);
// The texts of the menu bar's nine menus, File to Help.
inline constexpr int MenuBarTextIds[] = {4261, 4217, 4625, 4489, 215, 5006, 5091, 5054, 4286};
} // namespace CommandCaptions
