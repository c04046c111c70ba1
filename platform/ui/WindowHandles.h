#pragma once

// The handle table and the posted-message queue behind CWnd (layer-internal).

#include "platform/ui/WinTypes.h"

class CWnd;

namespace pkui
{

HWND RegisterWindow(CWnd* wnd);
void UnregisterWindow(HWND hWnd);
CWnd* LookupWindow(HWND hWnd);
// Makes sure the queue's receiver exists on the calling (user-interface) thread.
void EnsureMessageQueue();
bool IsUiThread();
// The event type that carries posted messages to the queue's receiver.
int PostedMessageEventType();

} // namespace pkui
