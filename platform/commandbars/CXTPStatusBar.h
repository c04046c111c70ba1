#pragma once

#include "platform/ui/CStatusBar.h"

// The toolkit's status bar: the framework's, as a frame with command bars holds it.
class CXTPStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CXTPStatusBar)

public:
    CXTPStatusBar() = default;
};
