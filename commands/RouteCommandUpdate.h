#pragma once

class IDoc;
class CommandBase;

// Hands what a command changed to its document: the rebuilds its update information asks for,
// its hint merged into the pending hint, and the pending hint sent once nothing runs any more.
void RouteCommandUpdate(IDoc* doc, CommandBase* command);
