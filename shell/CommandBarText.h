#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

class CCmdUI;
class CXTPCommandBar;
class CXTPControls;

// The texts of the command bars' items from the text provider: a menu item's caption and, on a
// bar's control, its shortcut text (the part of the caption after a tab) and its prompt (the
// status-bar description and the tool tip, "description\ntip"). The "IfTranslated" forms and
// SetCmdUIText act only when the program runs in a language other than the default one.
namespace CommandBarText
{
void ApplyCommandTextIfTranslated(CCmdUI* ui, int textId);
// The caption from the text; a bar's control also takes the prompt of the command's own text.
void ApplyCommandText(CCmdUI* ui, int textId);
// In every language: the caption as given, and a control's prompt from the two texts.
void ApplyCommandTextFrom(CCmdUI* ui, const CString& menuText, const CString& statusText, const CString& tip);
// The caption only.
void SetCmdUIText(CCmdUI* ui, int textId);
// A control's prompt from the text of the command's own id, in every language.
void SetControlPrompt(CCmdUI* ui);
void SetControlPromptFrom(CCmdUI* ui, const CString& statusText, const CString& tip);
// The caption of the control of that id on the bar of the update's control.
void ApplyControlCaptionIfTranslated(CCmdUI* ui, UINT controlId, int textId);
void ApplyControlCaption(CXTPControls* controls, UINT controlId, int textId);
// The caption of the bar's control at the position.
void ApplyBarItemCaption(CXTPCommandBar* bar, int position, int textId);
// Whether the program runs in a language other than the default one.
bool IsTranslated();
} // namespace CommandBarText
