#pragma once

#include "platform/ui/CWinApp.h"

// The program object: starts the main window and ends with it.
class CPlankoraApp : public CWinApp
{
public:
    CPlankoraApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};
