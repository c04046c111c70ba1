#pragma once

#include <functional>

class CommandSet;
struct CommandContext;

// Proposal Setup for the main view's command table. previewProposal opens the proposal's print
// preview after the sheet asked for it; without one the sheet offers no preview.
void AddProposalSetupCommands(CommandSet& commands, const CommandContext& context,
                              std::function<void()> previewProposal = {});
