#pragma once

#include "platform/ui/CCmdUI.h"

class CXTPControl;

// The update object of a command-bar control: what the handler sets shows on the control. The
// command-bar text helpers reach the control (its prompt, shortcut text) through GetControl.
class CXTPControlCmdUI : public CCmdUI
{
public:
    explicit CXTPControlCmdUI(CXTPControl* pControl);
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    // The caption; a text after a tab becomes the shortcut text.
    void SetText(LPCTSTR lpszText) override;
    CXTPControl* GetControl() const { return m_pControl; }

private:
    CXTPControl* m_pControl;
};
