#pragma once

#include "platform/ui/CStatic.h"

// A static that draws itself as a plain button-face panel.
class CuxPanel : public CStatic
{
protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override {}
};
