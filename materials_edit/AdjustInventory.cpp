/*
 * Turns the bills of material of a project into one inventory booking on the materials database.
 * RunAdjustInventory checks the conditions, AdjustInventoryFromBOM gathers quantities, and the
 * history executes the resulting command. Gathering goes kind by kind through BookKind: each bill
 * line is matched to a database row, its count is added to that row's pending adjustment, and the
 * row joins a shared set. The pending figures live on the rows themselves, so they are cleared
 * before gathering and must stay untouched until AdjInvCmd has copied them.
 */
#include "materials_edit/AdjustInventory.h"

#include "commands/CmdHistory.h"
#include "commands/CompoundCommand.h"
#include "document/CPKRDoc.h"
#include "document/IOptimizationBlock.h"
#include "materials/CMaterialSCNew.h"
#include "materials/CNSCommands.h"
#include "materials/CVendor.h"
#include "materials/MilledKindTraits.h"
#include "materials_edit/StockRowMatching.h"
#include "reports/BOM.h"
#include "reports/BOMLineItemBase.h"
#include "reports/IAdjustableInventoryBOMLineItem.h"
#include "reports/IAdjustableInventoryMatBOM.h"
#include "reports/MaterialBOMBase.h"
#include "reports/StockBOMs.h"

namespace
{
// What differs between the three kinds an adjustment books.
template <class M>
struct AdjustedKind;

template <>
struct AdjustedKind<CRoughLumber>
{
    using Row = IRLSC;
    static constexpr bool ResolvesNominalSizes = true;
    static const BOMBase& Bill(const BOM& bom) { return *bom.GetRoughLumberBOM(); }
    static MaterialsBase::RoughLumberList& List(MaterialsBase& database)
    {
        return database.GetRoughLumberList();
    }
    static std::shared_ptr<CRoughLumber> Find(MaterialsBase& database, const CString& name)
    {
        return database.FindRoughLumber(name);
    }
};

template <>
struct AdjustedKind<CDimLumber>
{
    using Row = IDLSC;
    static constexpr bool ResolvesNominalSizes = true;
    static const BOMBase& Bill(const BOM& bom) { return *bom.GetDimLumberBOM(); }
    static MaterialsBase::DimLumberList& List(MaterialsBase& database) { return database.GetDimLumberList(); }
    static std::shared_ptr<CDimLumber> Find(MaterialsBase& database, const CString& name)
    {
        return database.FindDimLumber(name);
    }
};

template <>
struct AdjustedKind<CSheetGoodEx>
{
    using Row = ISGSC;
    static constexpr bool ResolvesNominalSizes = false;
    static const BOMBase& Bill(const BOM& bom) { return *bom.GetSheetGoodsBOM(); }
    static MaterialsBase::SheetGoodList& List(MaterialsBase& database) { return database.GetSheetGoodList(); }
    static std::shared_ptr<CSheetGoodEx> Find(MaterialsBase& database, const CString& name)
    {
        return database.FindSheetGood(name);
    }
};

// Runs a command at once without making it an undo step.
void RunUnrecorded(const std::shared_ptr<CommandBase>& command)
{
    // Marked before it reaches the history, so that Execute already sees it as recorded.
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}

template <class List>
void ResetPendingAdjustments(const List& materials)
{
    for (const auto& material : materials)
        for (const auto& row : material->GetStockRows())
            row->SetAdjustment(0);
}

// The database vendor a new row takes: the one of its vendor's name; a vendor deleted meanwhile
// gives the database's unnamed vendor, never a new vendor named after the deleted mark.
std::shared_ptr<CVendor> DatabaseVendorFor(MaterialsBase& database, const std::shared_ptr<CVendor>& vendor)
{
    // A missing vendor is treated like a deleted one.
    const bool named = vendor && !vendor->IsDeleted();
    return database.FindOrCreateVendor(named ? vendor->GetName() : CString());
}

template <class M>
std::shared_ptr<M> FindOrAddDatabaseMaterial(MaterialsBase& database, const M& projectMaterial,
                                             const CString& name)
{
    // Looks the material up by the bill entry's name; if the database has none, a clone of the
    // project's material is added at once, so the caller can go on to its stock rows.
    if (auto found = AdjustedKind<M>::Find(database, name))
        return found;
    auto copy = std::shared_ptr<M>(static_cast<M*>(projectMaterial.Clone()));
    RunUnrecorded(std::make_shared<CMaterialNew<M, M>>(copy));
    return copy;
}

// Answers false when the person cancelled.
template <class M>
bool CollectInventoryAdjustments(MaterialsBase& database, const BOM& bom, AdjustmentSet& rows, bool increase,
                                 bool exact, IInventoryAdjustmentHost& host)
{
    using Kind = AdjustedKind<M>;
    using Row = typename Kind::Row;
    const BOMBase& bill = Kind::Bill(bom);
    for (size_t i = 0; i < bill.GetCount(); ++i)
    {
        const auto entry = bill.GetLineItemAt(i);
        const auto* adjustable = dynamic_cast<const IAdjustableInventoryMatBOM*>(entry.get());
        if (!adjustable)
            continue;
        const auto projectMaterial = std::dynamic_pointer_cast<M>(adjustable->GetMaterial());
        // A default prototype is never booked or copied into the database.
        if (!projectMaterial || projectMaterial->IsDefaultPrototype())
            continue;
        const CString name = entry->GetName();
        for (size_t j = 0; j < entry->GetLineItemCount(); ++j)
        {
            const auto line =
                std::dynamic_pointer_cast<IAdjustableInventoryBOMLineItem>(entry->GetLineItemAt(j));
            if (!line)
                continue;
            const auto bomRow = std::dynamic_pointer_cast<Row>(line->GetAdjustableInventory());
            if (!bomRow)
                continue;
            const double quantity = line->GetPieceCount();
            const auto material = FindOrAddDatabaseMaterial(database, *projectMaterial, name);
            auto matched =
                FindStockRowForAdjustment(*bomRow, material->GetStockRows(), increase, quantity, exact);
            if (!matched)
            {
                // Only taking stock out asks first; putting stock in creates the missing row
                // without a question.
                if (!increase)
                {
                    InvAdjWarning warning;
                    warning.kind = InvAdjWarning::WillBeAdded;
                    warning.details = exact;
                    FillInvAdjWarning(warning, *material, *bomRow);
                    if (!host.ShowInventoryWarning(warning))
                        return false;
                }
                // The clone keeps the project row intact; from here on, changes go to the new
                // database row.
                std::shared_ptr<Row> added(bomRow->Clone());
                if (increase)
                    added->SetInventory(0);
                else
                    added->SetUnlimited();
                // A plain if, so the body is compiled for every kind: the sheet goods row type
                // needs the nominal size methods too, though they are not called for it.
                if (Kind::ResolvesNominalSizes)
                    added->SetNominalSize(AddNominalSizeWithCommand(added->GetNominalSize()));
                added->SetVendor(DatabaseVendorFor(database, added->GetVendor()));
                RunUnrecorded(std::make_shared<CMaterialSCNew<M, Row>>(material, added));
                matched = added;
            }
            // Several lines can match one row. Lines of 3 and 2 pieces leave 5 pending on it, and
            // the set still holds the row once.
            matched->AddToAdjustment(quantity);
            rows.insert(matched);
        }
    }
    return true;
}

// The material and row that own the inventory, for the warning.
template <class List>
bool ShowInsufficientInventoryWarning(const std::shared_ptr<IAdjustableInventory>& row, const List& materials,
                                      bool exact, IInventoryAdjustmentHost& host)
{
    for (const auto& material : materials)
        for (const auto& own : material->GetStockRows())
            if (static_cast<IAdjustableInventory*>(own.get()) == row.get())
            {
                InvAdjWarning warning;
                warning.kind = InvAdjWarning::Insufficient;
                warning.details = exact;
                FillInvAdjWarning(warning, *material, *own);
                // The answer is ignored here, because a shortage ends the run either way.
                host.ShowInventoryWarning(warning);
                return true;
            }
    return false;
}

// Books one kind; false when the run ends here.
template <class M>
bool BookKind(MaterialsBase& database, const BOM& bom, AdjustmentSet& rows, bool increase, bool exact,
              IInventoryAdjustmentHost& host)
{
    if (!CollectInventoryAdjustments<M>(database, bom, rows, increase, exact, host))
        return false;
    if (increase)
        return true;
    const auto shortRow = FindFirstInsufficient(rows);
    if (!shortRow)
        return true;
    // The check covers the kinds booked earlier too, so the row may be of any of them.
    if (!ShowInsufficientInventoryWarning(shortRow, database.GetRoughLumberList(), exact, host) &&
        !ShowInsufficientInventoryWarning(shortRow, database.GetDimLumberList(), exact, host))
        ShowInsufficientInventoryWarning(shortRow, database.GetSheetGoodList(), exact, host);
    return false;
}

bool BillsComplete(const BOM& bom)
{
    return bom.GetRoughLumberBOM()->AreAllComplete() && bom.GetDimLumberBOM()->AreAllComplete() &&
           bom.GetSheetGoodsBOM()->AreAllComplete();
}

// An adjustment in that direction stands in the history: done or redone, not undone.
bool HasStandingAdjustment(bool increase)
{
    // The command is looked for among the children of each history entry, not as an entry itself.
    for (const auto& entry : GetCmdHistory().GetEntries())
        for (const auto& child : entry->GetChildren())
            if (const auto* adjustment = dynamic_cast<const AdjInvCmd*>(child.get()))
                if (adjustment->IsIncrease() == increase && (adjustment->GetState() == CommandBase::Done ||
                                                             adjustment->GetState() == CommandBase::Redone))
                    return true;
    return false;
}
} // namespace

// Returns null when every row has enough. The set is ordered by pointer, so "first" is not the
// order of the bill; the rows must already carry their full quantities.
std::shared_ptr<IAdjustableInventory> FindFirstInsufficient(AdjustmentSet rows)
{
    for (const auto& row : rows)
        if (!row->HasEnoughInventory())
            return row;
    return nullptr;
}

// Returns a command that is ready but not yet executed, or null when there is no database, the
// user declined or stock is short.
std::shared_ptr<CommandBase> AdjustInventoryFromBOM(bool increase, bool exact, const BOM& bom,
                                                    IInventoryAdjustmentHost& host, MayEditMaterials mayEdit)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return nullptr;
    // Quantities left by a run that stopped midway would otherwise be counted again: 4 left over
    // plus 3 now would book 7.
    ResetPendingAdjustments(database->GetRoughLumberList());
    ResetPendingAdjustments(database->GetDimLumberList());
    ResetPendingAdjustments(database->GetSheetGoodList());
    AdjustmentSet rows;
    // The order matters: the first false skips the remaining kinds, so their materials and rows
    // are not touched.
    if (!BookKind<CRoughLumber>(*database, bom, rows, increase, exact, host) ||
        !BookKind<CDimLumber>(*database, bom, rows, increase, exact, host) ||
        !BookKind<CSheetGoodEx>(*database, bom, rows, increase, exact, host))
        return nullptr;
    // With nothing to book the set is empty, and the result is still a command, one without
    // entries.
    return std::make_shared<AdjInvCmd>(rows, increase, std::move(mayEdit));
}

// Tests the conditions in order and returns the first that fails, so the user is asked about a
// repeated adjustment only when the booking could really go ahead.
AdjustInventoryResult RunAdjustInventory(CPKRDoc& doc, const BOM& bom, bool increase, bool exact,
                                         IInventoryAdjustmentHost& host, const MayEditMaterials& mayEdit)
{
    if (!MayEdit(mayEdit))
        return AdjustInventoryResult::NotEditable;
    if (!doc.IsLocked() || !doc.GetOptMgr().IsFullyOptimized())
        return AdjustInventoryResult::NotOptimized;
    if (!BillsComplete(bom))
        return AdjustInventoryResult::BillsPending;
    // Only an adjustment in the same direction triggers the question; a decrease after an increase
    // passes without one.
    if (HasStandingAdjustment(increase) && !host.ConfirmRepeatedAdjustment(increase))
        return AdjustInventoryResult::Cancelled;
    auto command = AdjustInventoryFromBOM(increase, exact, bom, host, mayEdit);
    // A missing database and a stock shortage also come back as Cancelled, not just the user's
    // refusal.
    if (!command)
        return AdjustInventoryResult::Cancelled;
    // Inventories change only here, when the history runs the command; until now the quantities
    // were merely pending on the rows.
    GetCmdHistory().Execute(command);
    return AdjustInventoryResult::Adjusted;
}
