#pragma once

// The grid whose rows are database materials themselves (other items of one category, labor
// rates): a new row is a new material, a row edit one material edit, deleting rows one undo step
// of material deletions. Names stay unique within the kind.

#include "commands/CommandExecutionScope.h"
#include "materials_window/StockRowGDM.h"

namespace MaterialRowText
{
inline constexpr int NewName = 4546;
inline constexpr int DeleteMaterial = 4108;
} // namespace MaterialRowText

// The first name a new material of a grid proposes.
CString NewMaterialName();

template <class T>
class MaterialRowGDM : public StockRowGDM<T>
{
public:
    using Base = StockRowGDM<T>;
    using Row = typename Base::Row;
    using Rows = typename Base::Rows;

    explicit MaterialRowGDM(IRawMaterialsHost* host) : Base(host) {}

    // Other items and labor rates can be added to the open project from their menu.
    void AddMoreMenuItems(IGridControl& grid, bool any) override
    {
        IRawMaterialsHost* host = this->GetHost();
        grid.AddMenuEntry(StockRowMenu::Separator, CString(), true, false);
        grid.AddMenuEntry(StockRowMenu::AddToProject, GetResourceText(StockRowMenuText::AddToProject),
                          any && host && !host->IsProjectLocked(), false);
    }
    void OnMoreMenuItem(int item) override
    {
        if (item == StockRowMenu::AddToProject && this->GetHost())
            this->GetHost()->RunRowMenuCommand(item);
    }

    virtual CString UniqueName(const CString& text, const T* self) const = 0;
    virtual std::shared_ptr<CommandBase> MakeNewCommand(const std::shared_ptr<T>& material) const = 0;
    virtual std::shared_ptr<CommandBase> MakeEditCommand(const std::shared_ptr<T>& material,
                                                         const std::shared_ptr<T>& copy) const = 0;
    virtual std::shared_ptr<CommandBase> MakeDeleteCommand(const std::shared_ptr<T>& material) const = 0;

    bool CommitRowEdit() override
    {
        if (!this->IsRowEditOpen())
            return true;
        const Row stored = this->GetRow(this->GetEditedRow());
        const bool changed = this->WasRowChanged();
        const Row copy = this->TakeEditCopy();
        if (!changed || !stored)
            return true;
        copy->SetName(UniqueName(copy->GetName(), stored.get()));
        GetCmdHistory().Execute(MakeEditCommand(stored, copy));
        return true;
    }
    void DeleteSelectedRows() override
    {
        Rows rows;
        this->CollectSelectedRows(rows);
        if (rows.empty())
            return;
        if (this->IsRowEditOpen() &&
            std::find(rows.begin(), rows.end(), this->GetRow(this->GetEditedRow())) != rows.end())
            this->AbandonRowEdit();
        else
            this->EndEditAndCommit();
        const auto scope =
            GetCmdHistory().BeginUndoableScope(GetResourceText(MaterialRowText::DeleteMaterial));
        for (const Row& row : rows)
            GetCmdHistory().Execute(MakeDeleteCommand(row));
    }
};
