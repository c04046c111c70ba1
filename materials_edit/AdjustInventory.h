#pragma once

#include "materials_edit/AdjInvCmd.h"
#include "materials_edit/InvAdjWarning.h"
#include "materials_edit/MayEditMaterials.h"

#include <memory>

class BOM;
class CommandBase;
class CPKRDoc;

// What the inventory adjustment asks of the person running it.
class IInventoryAdjustmentHost
{
public:
    virtual ~IInventoryAdjustmentHost() = default;

    // Shows the warning about one item; false when the person cancelled (kind WillBeAdded only).
    virtual bool ShowInventoryWarning(const InvAdjWarning& warning) = 0;
    // The project's bill was already booked in this direction and not undone: book it again?
    virtual bool ConfirmRepeatedAdjustment(bool increase) = 0;
};

// The command of one adjustment run: the quantities of the bills' rough lumber, dimensioned lumber
// and sheet goods booked on the matching database rows, missing materials and rows added on the
// way (those stay, outside the undo history). None when the person cancelled a warning, or when a
// reduction would take more than a row holds (the warning names it).
std::shared_ptr<CommandBase> AdjustInventoryFromBOM(bool increase, bool exact, const BOM& bom,
                                                    IInventoryAdjustmentHost& host,
                                                    MayEditMaterials mayEdit = {});

// The first row of the set, in set order, whose inventory does not cover what was booked on it.
std::shared_ptr<IAdjustableInventory> FindFirstInsufficient(AdjustmentSet rows);

// How a run of Adjust Inventory ended.
enum class AdjustInventoryResult
{
    Adjusted,
    // The materials may not be edited now (the check has told the person why).
    NotEditable,
    // The project is not locked, or not optimized throughout: its bill is not final.
    NotOptimized,
    // Some entry of the bills still waits for its optimization results.
    BillsPending,
    // The person cancelled, or the inventory was short.
    Cancelled,
    // The person closed the first dialog: nothing was asked or added (a lock the caller made for
    // the run is to be taken back).
    Dismissed
};

// Adjust Inventory on a locked, fully optimized project whose bills are complete: builds the
// adjustment and runs it through the command history as one undo step "Adjust Inventory". A
// second adjustment in the same direction, while an earlier one stands in the history, asks first.
AdjustInventoryResult RunAdjustInventory(CPKRDoc& doc, const BOM& bom, bool increase, bool exact,
                                         IInventoryAdjustmentHost& host, const MayEditMaterials& mayEdit);
