#pragma once

#include "Optimization/IOptProgressDlg.h"
#include "Optimization/NestrelApi.h"

#include <cstdint>

// The messages the program's dialog turns the two notifications into (the window's private
// range starts at 0x8000); the argument is the low 32 bits of the target's identity.
inline constexpr unsigned WM_APP_OPT_TARGET_STARTED = 0x8005;
inline constexpr unsigned WM_APP_OPT_TARGET_FINISHED = 0x8006;

// The base of the program's optimization progress dialog. The engine holds no window: it calls
// these from the worker thread that runs the target, and the program's dialog posts the message
// to its own window, which is safe across threads.
class NESTREL_API OptProgressDlgBase : public IOptProgressDlg
{
public:
    ~OptProgressDlgBase() override;

    // The run of a target starts its passes.
    virtual void OnTargetStarted(std::uint32_t uidLow) = 0;
    // The run of a target has finished all its passes (not sent after a cancellation).
    virtual void OnTargetFinished(std::uint32_t uidLow) = 0;

    unsigned GetTemplateId() const { return m_templateId; }

protected:
    // The dialog template the program's window is made from.
    explicit OptProgressDlgBase(unsigned templateId) : m_templateId(templateId) {}
    OptProgressDlgBase(const OptProgressDlgBase&) = default;
    OptProgressDlgBase& operator=(const OptProgressDlgBase&) = default;

private:
    unsigned m_templateId;
};
