#pragma once

class CommandSet;
struct CommandContext;

// Labels Printing's Print and Print Preview for the main view's command table: both go through
// the print dialog in its labels mode.
void AddLabelsPrintCommands(CommandSet& commands, const CommandContext& context);
