/*
 * Guards a change of a project's primary or secondary material against pinned layouts.
 * ConfirmChange gathers the parts of the role that have pinned copies and hands them to
 * UnpinWithConsent, which asks, opens the sheet's edit scope and runs the unpin command through
 * the command history.
 */
#include "document/ui/PinnedMaterialCheck.h"

#include "commands/CmdHistory.h"
#include "diagrams/UnpinDiagramsWithPartCmd.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "foundation/ResourceText.h"
#include "materials/CMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"

#include <stdexcept>

bool PinnedMaterialCheck::ConfirmChange(int role)
{
    // A reference, so the assignment at the end marks the flag of the role that was asked about.
    bool& confirmed = role == MaterialMode::Primary ? m_primaryConfirmed : m_secondaryConfirmed;
    if (confirmed)
        return true;
    const ProjSettings& settings = m_doc.GetProjSettings();
    const std::shared_ptr<CMilledMaterial> current =
        role == MaterialMode::Primary ? settings.GetPrimaryMaterial() : settings.GetSecondaryMaterial();
    const auto notSpecified = GetDefaultSheetGood();
    // Compared by identity, not by name. This early return leaves the flag unset, so a later call
    // checks again.
    if (!current || current->GetIdentity() == notSpecified->GetIdentity())
        return true;
    std::vector<CMilledPart*> pinned;
    for (CMilledPart* part : m_doc.GetMilledParts().GetParts())
        if (part->GetMaterialMode() == role && part->HasPinnedCopies())
            pinned.push_back(part);
    if (!UnpinWithConsent(std::move(pinned), PinnedPartTextId, m_sheet))
        return false;
    confirmed = true;
    return true;
}

bool PinnedMaterialCheck::UnpinWithConsent(std::vector<CMilledPart*> pinned, int textId,
                                           CProjSettingsSheet& sheet)
{
    if (pinned.empty())
        return true;
    if (AfxMessageBox(GetResourceText(textId), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // The unpinning belongs to the sheet's entry, so Cancel takes it back.
    sheet.BeginEditScope();
    // A failure of the command is shown and turned into false, so the caller sees it just like a
    // refusal.
    try
    {
        GetCmdHistory().Execute(std::make_shared<UnpinDiagramsWithPartCmd>(std::move(pinned)));
    }
    catch (const std::exception& e)
    {
        // Nothing was unpinned, so the choice stays as it was.
        AfxMessageBox(FromUtf8(e.what()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
