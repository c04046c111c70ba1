#pragma once

#include "commands/CommandBase.h"
#include "document/ProposalSettings.h"

// Puts new proposal settings into the document, undoably, and saves the chosen part of them as
// the defaults of new proposals; undo puts the old settings and their defaults back.
class CProposalEdit : public CommandBase
{
public:
    CProposalEdit(const ProposalSettings& settings, int scope, bool saveLanguage);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    const ProposalSettings& GetBefore() const { return before; }
    const ProposalSettings& GetAfter() const { return after; }

private:
    void Apply(const ProposalSettings& settings);

    ProposalSettings before;
    ProposalSettings after;
    int scope;
    bool saveLanguage;
};
