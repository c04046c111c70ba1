#pragma once

#include "platform/ui/CButton.h"

// A group box on the button-face colour, so the panel behind it does not show through.
class FHGroupbox : public CButton
{
protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    void FillBackground();
};
