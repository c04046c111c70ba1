#pragma once

#include "materials_edit/AdjustInventory.h"

class CWnd;

// The inventory adjustment's questions as the program asks them: the warning dialog and a
// yes-or-no question before booking the same bill again.
class DialogInventoryAdjustmentHost : public IInventoryAdjustmentHost
{
public:
    explicit DialogInventoryAdjustmentHost(CWnd* parent = nullptr) : m_parent(parent) {}

    bool ShowInventoryWarning(const InvAdjWarning& warning) override;
    bool ConfirmRepeatedAdjustment(bool increase) override;

private:
    CWnd* m_parent;
};

// The main view's Adjust Inventory on a project its caller has locked: asks direction and matching,
// then runs the adjustment. Dismissed when the person cancelled that first dialog.
AdjustInventoryResult RunAdjustInventoryDialogs(CPKRDoc& doc, const BOM& bom, const MayEditMaterials& mayEdit,
                                                CWnd* parent = nullptr);
