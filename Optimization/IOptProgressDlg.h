#pragma once

#include "Optimization/NestrelApi.h"

// What the engine asks of the program's progress dialog: whether the user wants to stop.
class NESTREL_API IOptProgressDlg
{
public:
    virtual ~IOptProgressDlg();
    // Called from worker threads; the program answers from a flag the UI thread sets once.
    virtual bool IsCancelRequested() = 0;

protected:
    IOptProgressDlg() = default;
    IOptProgressDlg(const IOptProgressDlg&) = default;
    IOptProgressDlg& operator=(const IOptProgressDlg&) = default;
};
