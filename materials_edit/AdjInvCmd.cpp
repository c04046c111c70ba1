/*
 * Books prepared quantities on stock rows as one undoable command. The constructor copies each
 * row's pending adjustment into an entry, so the rows must carry their quantities when the command
 * is made. Do and Redo note each row's inventory and then let the row apply its adjustment; Undo
 * writes the noted inventory back. The entries share ownership of the rows, which keeps them alive
 * as long as the command.
 */
#include "materials_edit/AdjInvCmd.h"

#include "commands/UpdateHint.h"
#include "materials/IAdjustableInventory.h"
#include "materials/IInventoryable.h"
#include "materials/MaterialTexts.h"

namespace
{
constexpr int TextAdjustInventory = 5180;

// A row's inventory as a number, and how to give it back; rows whose inventory is not tracked
// never change.
struct InventoryAccess
{
    // A row counts either whole pieces or a fractional amount; the cast that does not fit leaves
    // its pointer null, and a row with neither reads as 0.
    IInventoryable<unsigned>* pieces = nullptr;
    IInventoryable<double>* amount = nullptr;

    explicit InventoryAccess(IAdjustableInventory& row)
        : pieces(dynamic_cast<IInventoryable<unsigned>*>(&row)),
          amount(dynamic_cast<IInventoryable<double>*>(&row))
    {
    }
    bool IsTracked() const
    {
        return (pieces && !pieces->IsUnlimited()) || (amount && !amount->IsUnlimited());
    }
    double Get() const { return pieces ? pieces->GetInventory() : amount ? amount->GetInventory() : 0; }
    void Set(double value) const
    {
        if (pieces)
            pieces->SetInventory(static_cast<unsigned>(value));
        else if (amount)
            amount->SetInventory(value);
    }
};
} // namespace

AdjInvCmd::AdjInvCmd(const AdjustmentSet& rows, bool increase, MayEditMaterials mayEdit)
    : MaterialCmd(static_cast<uint32_t>(HintFlags::RawMaterialsGroup), 0, 0, 0), m_increase(increase),
      m_mayEdit(std::move(mayEdit))
{
    for (const auto& row : rows)
        m_entries.push_back({row, row->GetAdjustment(), 0});
}

CString AdjInvCmd::GetDescription() const
{
    return MaterialText(TextAdjustInventory);
}

void AdjInvCmd::Apply()
{
    for (auto& entry : m_entries)
    {
        // Must be read before the adjustment is applied. If a row held 10 pieces, Undo writes 10
        // again, whatever ApplyAdjustment made of it.
        entry.before = InventoryAccess(*entry.row).Get();
        entry.row->ApplyAdjustment(m_increase);
    }
}

void AdjInvCmd::Do()
{
    DoExecute();
    Apply();
}

void AdjInvCmd::Undo()
{
    DoUndo();
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
    {
        // Puts the pending quantity back on the row too, not just the inventory.
        it->row->SetAdjustment(it->quantity);
        const InventoryAccess access(*it->row);
        if (access.IsTracked())
            access.Set(it->before);
    }
}

void AdjInvCmd::Redo()
{
    DoRedo();
    // ApplyAdjustment works from the row's own pending quantity, which another run may have
    // changed since, so this command's figure is set again first.
    for (auto& entry : m_entries)
        entry.row->SetAdjustment(entry.quantity);
    Apply();
}

bool AdjInvCmd::CanUndo() const
{
    // The permission is asked anew each time, so undo can become unavailable after the command was
    // run.
    return MaterialCmd::CanUndo() && MayEdit(m_mayEdit);
}

bool AdjInvCmd::CanRedo() const
{
    return MaterialCmd::CanRedo() && MayEdit(m_mayEdit);
}
