/*
 * Puts new and pasted rows into the materials lists as undoable commands. Each command runs the
 * matching base class step first (DoExecute, DoUndo or DoRedo), then changes its list; after Do
 * and Redo it also selects its rows through the update hint, if the grid index names a grid. The
 * commands share ownership of their rows, so a row taken out by undo stays alive and the same
 * object returns on redo. The Paste functions at the end check permission, build a command and
 * hand it to the command history.
 */
#include "materials_edit/GridRowCommands.h"

#include "commands/CmdHistory.h"
#include "commands/IGridSource.h"
#include "commands/UpdateHint.h"
#include "materials/BandingCommands.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/LaborCommands.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialUpdateInfo.h"
#include "materials/OtherItemCommands.h"
#include "materials_edit/GridSourceCollectionAdaptor.h"

namespace
{
constexpr int TextNewMaterial = 4124;
constexpr int TextPaste = 4130;
// The grid hint that tells a grid rows were inserted.
constexpr int RowsInserted = 1;
// Generic grids are numbered from 1; their hints from 0.
constexpr int FirstGrid = 1;
constexpr int LastGrid = 2;

// Flag words have 64 bits, but MaterialCmd takes them as 32-bit halves: 0x0000000200000001 gives 1
// here and 2 from High.
uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word);
}
uint32_t High(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}

// Grids 1 and 2 pass; 0, which stands for no grid, fails like any other number. Ask this before
// subtracting FirstGrid, since 0 would become hint index -1.
bool IsGrid(int gridIndex)
{
    return gridIndex >= FirstGrid && gridIndex <= LastGrid;
}

// The first row speaks for the whole paste. An empty list or a null first row gives 0, so no flag
// is added.
uint64_t FirstRowWord(const std::vector<std::shared_ptr<IGridSource>>& rows, bool second)
{
    if (rows.empty() || !rows.front())
        return 0;
    return second ? rows.front()->GetHintFlags2() : rows.front()->GetHintFlags();
}
} // namespace

// The row must not be null, because its flags are read right here for the base class. That works
// although the row is moved into m_row, since the base class is initialised before the members.
GridMaterialNew::GridMaterialNew(std::shared_ptr<IGridSource> row, int gridIndex,
                                 std::shared_ptr<DomainUpdateInfo> info,
                                 std::shared_ptr<IGridSourceCollection> collection)
    : MaterialCmd(Low(row->GetHintFlags()), High(row->GetHintFlags()), Low(row->GetHintFlags2()),
                  High(row->GetHintFlags2()), std::move(info)),
      m_row(std::move(row)), m_gridIndex(gridIndex), m_collection(std::move(collection))
{
}

CString GridMaterialNew::GetDescription() const
{
    return MaterialText(TextNewMaterial);
}

void GridMaterialNew::SelectInGrid()
{
    if (IsGrid(m_gridIndex))
        GetHint().GetSourceGridHint(m_gridIndex - FirstGrid)->SelectRows({m_row});
}

void GridMaterialNew::Do()
{
    DoExecute();
    // Only the first run prepares the row; Redo brings back the same object, already prepared.
    m_row->PrepareForInsert();
    m_collection->Add(m_row);
    SelectInGrid();
}

void GridMaterialNew::Undo()
{
    DoUndo();
    m_collection->Remove(m_row);
}

void GridMaterialNew::Redo()
{
    DoRedo();
    // Restore rather than Add: Remove marked the row deleted, and that mark has to be cleared
    // again.
    m_collection->Restore(m_row);
    SelectInGrid();
}

GridRowPaste::GridRowPaste(std::vector<std::shared_ptr<IGridSource>> rows, int gridIndex,
                           std::shared_ptr<DomainUpdateInfo> info,
                           std::shared_ptr<IGridSourceCollection> collection)
    : MaterialCmd(0, 0, 0, 0, std::move(info)), m_rows(std::move(rows)), m_gridIndex(gridIndex),
      m_collection(std::move(collection))
{
    // The base class starts with zero flags and gets the real ones here. They are read from m_rows
    // because the parameter has already been moved from.
    AddHintFlags(Low(FirstRowWord(m_rows, false)), High(FirstRowWord(m_rows, false)));
    AddExtraHintFlags(Low(FirstRowWord(m_rows, true)), High(FirstRowWord(m_rows, true)));
}

CString GridRowPaste::GetDescription() const
{
    return MaterialText(TextPaste);
}

void GridRowPaste::MarkPasted()
{
    if (!IsGrid(m_gridIndex))
        return;
    auto& hint = GetHint().GetSourceGridHint(m_gridIndex - FirstGrid);
    hint->action = RowsInserted;
    hint->SelectRows({m_rows.begin(), m_rows.end()});
}

void GridRowPaste::Do()
{
    DoExecute();
    for (const auto& row : m_rows)
        m_collection->Add(row);
    MarkPasted();
}

void GridRowPaste::Undo()
{
    DoUndo();
    // Last row first, so the list shrinks in the reverse of the order in which Do filled it.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        m_collection->Remove(*it);
}

void GridRowPaste::Redo()
{
    DoRedo();
    for (const auto& row : m_rows)
        m_collection->Restore(row);
    MarkPasted();
}

// The update info names no single material (null), only the kind of change, as one paste can bring
// several rows.
CNMSCRowPaste::CNMSCRowPaste(std::vector<std::shared_ptr<CNonMilledMaterial>> rows)
    : MaterialCmd(0, 0, 0, 0,
                  std::make_shared<MaterialUpdateInfo<CNonMilledMaterial>>(
                      nullptr, MaterialUpdateInfo<CNonMilledMaterial>::NewMaterial)),
      m_rows(std::move(rows))
{
    // An empty paste adds no flags, though the command can still run and be undone.
    if (!m_rows.empty())
        AddHintFlags(Low(CNonMilledMaterial::NewHintFlags), High(CNonMilledMaterial::NewHintFlags));
}

CString CNMSCRowPaste::GetDescription() const
{
    return MaterialText(TextPaste);
}

void CNMSCRowPaste::MarkPasted()
{
    auto& hint = GetHint().GetGridHint<CNonMilledMaterial>();
    hint->action = RowsInserted;
    hint->SelectRows({m_rows.begin(), m_rows.end()});
}

void CNMSCRowPaste::Do()
{
    DoExecute();
    for (const auto& row : m_rows)
        MaterialListOps<NonMilledMaterialFactory>::Append(row);
    MarkPasted();
}

void CNMSCRowPaste::Undo()
{
    DoUndo();
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        RemoveNonMilledMaterial(*it);
}

void CNMSCRowPaste::Redo()
{
    DoRedo();
    // These are the objects that Undo removed, so they are restored instead of appended as new
    // ones.
    for (const auto& row : m_rows)
        RestoreNonMilledMaterial(row);
    MarkPasted();
}

CLaborCostRowPaste::CLaborCostRowPaste(std::vector<std::shared_ptr<CLaborMaterial>> rows)
    : MaterialCmd(static_cast<uint32_t>(HintFlags::RawMaterials), 0, 0, 0,
                  std::make_shared<MaterialUpdateInfo<CLaborMaterial>>(
                      nullptr, MaterialUpdateInfo<CLaborMaterial>::NewMaterial)),
      m_rows(std::move(rows))
{
    // Unlike the paste of other items, this one sets its flags even when there are no rows.
    AddHintFlags(static_cast<uint32_t>(HintFlags::Labor), 0);
}

CString CLaborCostRowPaste::GetDescription() const
{
    return MaterialText(TextPaste);
}

void CLaborCostRowPaste::MarkPasted()
{
    auto& hint = GetHint().GetGridHint<CLaborMaterial>();
    hint->action = RowsInserted;
    hint->SelectRows({m_rows.begin(), m_rows.end()});
}

void CLaborCostRowPaste::Do()
{
    DoExecute();
    // The first run pushes the rows straight onto the end of the labor list; Redo puts them back
    // through AddLaborMaterial.
    for (const auto& row : m_rows)
        GetLaborMaterials().push_back(row);
    MarkPasted();
}

void CLaborCostRowPaste::Undo()
{
    DoUndo();
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        RemoveLaborMaterial(*it);
}

void CLaborCostRowPaste::Redo()
{
    DoRedo();
    for (const auto& row : m_rows)
        AddLaborMaterial(row);
    MarkPasted();
}

std::shared_ptr<CommandBase> PasteNonMilledMaterials(std::vector<std::shared_ptr<CNonMilledMaterial>> rows,
                                                     const MayEditMaterials& mayEdit)
{
    // Permission comes before anything is built: a refusal leaves both the list and the undo
    // history untouched. An empty list is not refused and still becomes an undo step.
    if (!MayEdit(mayEdit))
        return nullptr;
    auto command = std::make_shared<CNMSCRowPaste>(std::move(rows));
    GetCmdHistory().Execute(command);
    return command;
}

std::shared_ptr<CommandBase> PasteLaborMaterials(std::vector<std::shared_ptr<CLaborMaterial>> rows,
                                                 const MayEditMaterials& mayEdit)
{
    if (!MayEdit(mayEdit))
        return nullptr;
    auto command = std::make_shared<CLaborCostRowPaste>(std::move(rows));
    GetCmdHistory().Execute(command);
    return command;
}

std::shared_ptr<CommandBase> PasteBandingMaterials(const std::vector<std::shared_ptr<IGridSource>>& rows,
                                                   int gridIndex, const MayEditMaterials& mayEdit)
{
    // An empty list ends here, before permission is asked, because the update info below needs a
    // first row. So, unlike the other two pastes, this one makes no undo step for no rows.
    if (rows.empty() || !MayEdit(mayEdit))
        return nullptr;
    auto info = std::make_shared<MaterialUpdateInfo<IBandingMaterial>>(
        std::dynamic_pointer_cast<IBandingMaterial>(rows.front()),
        MaterialUpdateInfo<IBandingMaterial>::NewMaterial);
    // The command keeps this adaptor alive for its later undo and redo. It only adds, removes and
    // restores rows through it, so no pinned query is passed.
    auto command = std::make_shared<GridRowPaste>(rows, gridIndex, std::move(info),
                                                  std::make_shared<GridSourceCollectionAdaptor>());
    GetCmdHistory().Execute(command);
    return command;
}
