/*
 * Registers the command that runs the Proposal Setup sheet. Pending edits are committed first,
 * then the document and its settings are checked, and only then does the sheet open, with its
 * changes applied on OK.
 */
#include "proposal_setup/ProposalSetupCommands.h"

#include "commands/IDoc.h"
#include "document/ProposalSettings.h"
#include "proposal_setup/CProposalSetupSheet.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IViewMgr.h"

namespace
{
constexpr UINT FirstPage = 0;
}

void AddProposalSetupCommands(CommandSet& commands, const CommandContext& context,
                              std::function<void()> previewProposal)
{
    // The command keeps this reference, so the view manager must outlive the command set.
    IViewMgr& viewMgr = context.viewMgr;
    commands.Add(CmdId::ProposalSetup, [&viewMgr, preview = std::move(previewProposal)] {
        viewMgr.CommitEdits();
        IDoc* doc = viewMgr.GetDoc();
        const ProposalSettings* stored = doc ? doc->GetProposalSettings() : nullptr;
        if (!stored)
            return;
        // Settings that allow changes while locked skip the editable check altogether.
        if (!stored->allowChangesIfLocked && !viewMgr.CheckEditable())
            return;
        CProposalSetupSheet sheet(doc, FirstPage, static_cast<bool>(preview));
        if (sheet.DoModal() == IDOK)
            sheet.Apply();
        // Runs after Cancel as well as OK.
        viewMgr.RefreshCommandState();
        // The preview comes last, so it opens after the sheet has closed and any accepted changes
        // are applied.
        if (sheet.IsPreviewRequested() && preview)
            preview();
    });
}
