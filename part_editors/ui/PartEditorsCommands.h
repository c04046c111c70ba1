#pragma once

class CommandSet;
struct CommandContext;

// The part editors' commands on the Parts tab: Group Edit over the selected parts.
void AddGroupEditCommands(CommandSet& commands, const CommandContext& context);
// On every tab: the Part Details Editor command, which shows or hides the part details panel
// below the parts list (preference 2035, kept across starts).
void AddPartDetailsCommands(CommandSet& commands, const CommandContext& context);
