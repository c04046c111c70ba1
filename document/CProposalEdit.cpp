/*
 * Do and Undo both go through Apply, so the document and the saved defaults change together in
 * either direction; Do must run before Undo, because it captures the state that Undo restores.
 */
#include "document/CProposalEdit.h"

#include "commands/IDoc.h"
#include "document/ProposalTextIds.h"
#include "foundation/ProposalDefaults.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"

CProposalEdit::CProposalEdit(const ProposalSettings& settings, int defaultsScope, bool withLanguage)
    : CommandBase(static_cast<uint32_t>(HintFlags::PartsAndMaterials | HintFlags::Pricing), 0, 0, 0),
      after(settings), scope(defaultsScope), saveLanguage(withLanguage)
{
}

CString CProposalEdit::GetDescription() const
{
    return GetResourceText(ProposalTextIds::EditProposalSettings);
}

void CProposalEdit::Do()
{
    // The old settings are copied before Apply replaces them in the document.
    if (IDoc* doc = GetDoc())
        if (const ProposalSettings* current = doc->GetProposalSettings())
            before = *current;
    Apply(after);
}

void CProposalEdit::Undo()
{
    Apply(before);
}

void CProposalEdit::Apply(const ProposalSettings& settings)
{
    if (IDoc* doc = GetDoc())
        doc->SetProposalSettings(settings);
    // Undo saves with the same scope and language choice as Do, so it writes the same part of the
    // defaults.
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SaveProposalDefaults(settings.ToDefaults(), scope, saveLanguage);
}
