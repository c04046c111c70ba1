#pragma once

#include "materials/MaterialCmd.h"
#include "materials_edit/MayEditMaterials.h"

#include <memory>
#include <set>
#include <vector>

class IAdjustableInventory;

// AdjInv: adjust inventory. The database stock rows one adjustment books on, each once, in the
// order of the rows' identities.
using AdjustmentSet = std::set<std::shared_ptr<IAdjustableInventory>>;

// Books the quantities an adjustment run gathered on the rows' inventory, up or down, as one undo
// step. Undo gives every row back the inventory it had, also where a bound cut the change short.
class AdjInvCmd : public MaterialCmd
{
public:
    AdjInvCmd(const AdjustmentSet& rows, bool increase, MayEditMaterials mayEdit = {});

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    bool CanRedo() const override;

    bool IsIncrease() const { return m_increase; }
    size_t GetEntryCount() const { return m_entries.size(); }
    double GetQuantity(size_t index) const { return m_entries[index].quantity; }

private:
    struct Entry
    {
        std::shared_ptr<IAdjustableInventory> row;
        double quantity = 0;
        // The inventory before the last execute or redo, for undo.
        double before = 0;
    };

    void Apply();

    std::vector<Entry> m_entries;
    bool m_increase;
    MayEditMaterials m_mayEdit;
};
