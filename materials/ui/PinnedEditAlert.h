#pragma once

#include "foundation/ui/FHAlert.h"

// Offers to unpin the layout diagrams that block an edit. Cancel is the default, so that a quick
// Enter leaves the pinned diagrams as they are.
class PinnedEditAlert : public FHAlert
{
public:
    // The message is the text of that number.
    explicit PinnedEditAlert(int textId, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
