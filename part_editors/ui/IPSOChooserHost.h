#pragma once

#include "platform/core/CString.h"

class PSOChooserCtrl;

// PSO: primary, secondary or other. The page a chooser reports the user's clicks to.
class IPSOChooserHost
{
public:
    virtual ~IPSOChooserHost() = default;

    // 1 primary, 2 secondary, 3 other.
    virtual void OnModeChosen(PSOChooserCtrl& chooser, int mode) = 0;
    virtual void OnMaterialChosen(PSOChooserCtrl& chooser, const CString& description) = 0;
    // The on/off box was clicked.
    virtual void OnToggled(PSOChooserCtrl& chooser) = 0;
    virtual bool IsLocked() const = 0;
};
