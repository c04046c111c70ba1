#pragma once

#include "platform/ui/CWinApp.h"

#include <memory>

class PlankoraSession;

// The program object: starts the main window and ends with it.
class CPlankoraApp : public CWinApp
{
public:
    CPlankoraApp();
    ~CPlankoraApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    std::unique_ptr<PlankoraSession> m_session;
};
