/*
 * Puts resource texts on menu and toolbar commands while they are being updated. The functions
 * named for translation act only when the language is not the default one; the others always apply
 * the text. Null update objects, missing controls and a missing text provider are tolerated: the
 * call then does nothing or uses an empty text.
 */
#include "shell/CommandBarText.h"

#include "foundation/ResourceBase.h"
#include "platform/commandbars/CXTPCommandBar.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPControlCmdUI.h"
#include "platform/commandbars/CXTPControls.h"

namespace CommandBarText
{
namespace
{
CString Text(int textId)
{
    ResourceBase* texts = GetResourceProvider();
    return texts != nullptr ? texts->GetText(textId) : CString();
}

// Gives null for a null pointer and for an update object that is not a command bar's, so callers
// need only one check.
CXTPControl* ControlOf(CCmdUI* ui)
{
    auto* control = dynamic_cast<CXTPControlCmdUI*>(ui);
    return control != nullptr ? control->GetControl() : nullptr;
}
} // namespace

bool IsTranslated()
{
    // Without a provider this counts as not translated, and the existing captions stay.
    ResourceBase* texts = GetResourceProvider();
    return texts != nullptr && !texts->IsDefaultLanguage();
}

void ApplyCommandTextIfTranslated(CCmdUI* ui, int textId)
{
    if (IsTranslated())
        ApplyCommandText(ui, textId);
}

void ApplyCommandText(CCmdUI* ui, int textId)
{
    if (ui == nullptr)
        return;
    // The control's own update object splits the caption at its tab into the shortcut text.
    ui->SetText(Text(textId));
    if (ControlOf(ui) != nullptr)
        SetControlPrompt(ui);
}

void ApplyCommandTextFrom(CCmdUI* ui, const CString& menuText, const CString& statusText, const CString& tip)
{
    if (ui == nullptr)
        return;
    ui->SetText(menuText);
    SetControlPromptFrom(ui, statusText, tip);
}

void SetCmdUIText(CCmdUI* ui, int textId)
{
    if (ui != nullptr && IsTranslated())
        ui->SetText(Text(textId));
}

void SetControlPrompt(CCmdUI* ui)
{
    ResourceBase* texts = GetResourceProvider();
    CXTPControl* control = ControlOf(ui);
    // The prompt is looked up by the command's own id, not by the text id used for its caption.
    const int own = ui != nullptr ? static_cast<int>(ui->m_nID) : 0;
    // A command without a text of its own keeps the prompt it has.
    if (control != nullptr && texts != nullptr && texts->HasText(own))
        control->SetPrompt(texts->GetText(own));
}

void SetControlPromptFrom(CCmdUI* ui, const CString& statusText, const CString& tip)
{
    if (CXTPControl* control = ControlOf(ui))
        control->SetPrompt(statusText + L"\n" + tip);
}

void ApplyControlCaptionIfTranslated(CCmdUI* ui, UINT controlId, int textId)
{
    CXTPControl* control = ControlOf(ui);
    if (control != nullptr && IsTranslated())
        ApplyControlCaption(control->GetControls(), controlId, textId);
}

void ApplyControlCaption(CXTPControls* controls, UINT controlId, int textId)
{
    if (controls == nullptr)
        return;
    if (CXTPControl* control = controls->FindControl(static_cast<int>(controlId)))
        control->SetCaption(Text(textId));
}

void ApplyBarItemCaption(CXTPCommandBar* bar, int position, int textId)
{
    CXTPControls* controls = bar != nullptr ? bar->GetControls() : nullptr;
    // Positions count from 0, so a bar with 5 controls accepts 0 to 4 and ignores the rest.
    if (controls != nullptr && position >= 0 && position < controls->GetCount())
        controls->GetAt(position)->SetCaption(Text(textId));
}
} // namespace CommandBarText
