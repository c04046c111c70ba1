#pragma once

// CCombineProjGDM (combine projects grid display manager): the grid of the Component Projects
// dialog over its working set of components. In setup mode the first row is the current project
// itself; an edit changes the working copy only, and nothing reaches the document before the
// dialog's OK.

#include "commands/GDMStorage.h"
#include "grids/CGridDisplayManager.h"
#include "project/CComponent.h"

#include <functional>
#include <memory>
#include <vector>

namespace CombineMode
{
inline constexpr int Update = 0;
inline constexpr int Setup = 1;
} // namespace CombineMode

namespace CombineText
{
inline constexpr int QuantityLimit = 4136;
inline constexpr int PinnedQuantity = 239;
} // namespace CombineText

class CCombineProjGDM : public CGridDisplayManager<CComponent, GDMStorageSP<CComponent>>
{
public:
    using Base = CGridDisplayManager<CComponent, GDMStorageSP<CComponent>>;

    enum ColumnIndex
    {
        FileNameCol,
        ProjectNameCol,
        ComponentCol,
        QuantityCol,
        ColumnCount
    };
    static constexpr int MaxQuantity = 5000;
    // A quantity below what pinned copies need: refused, and said after the edit is committed.
    static constexpr int PinnedQuantityResult = 5;

    // The current-project row only in setup mode.
    CCombineProjGDM(int mode, std::shared_ptr<CComponent> currentProject);
    ~CCombineProjGDM() override;

    int GetMode() const { return m_mode; }
    bool IsSetup() const { return m_mode == CombineMode::Setup; }
    bool IsCurrentProjectRow(const CComponent* component) const
    {
        return component && component == m_currentProject.get();
    }
    const std::vector<std::shared_ptr<CComponent>>& GetListed() const { return m_listed; }

    // Told when the selection changed (the dialog's Remove button) and when a File Name cell's
    // button is pressed.
    void SetSelectionListener(std::function<void()> listener) { m_selectionListener = std::move(listener); }
    // How a refused quantity's editor gets the quantity back (the editor is a window).
    void SetEditorTextSetter(std::function<void(CWnd*, const CString&)> setter)
    {
        m_putEditorText = std::move(setter);
    }
    void PutEditorText(CWnd* editor, const CString& text) const
    {
        if (editor && m_putEditorText)
            m_putEditorText(editor, text);
    }
    void SetBrowseHandler(std::function<void(long row)> handler) { m_browse = std::move(handler); }

    void AddComponentRow(const std::shared_ptr<CComponent>& component);
    void RemoveAllRows();
    // Every selected row's component leaves the list, but never the current project.
    void RemoveSelectedRows();
    void RemoveComponent(const std::shared_ptr<CComponent>& component);
    std::vector<std::shared_ptr<CComponent>> GetSelectedComponents() const;
    // The ID, or the ID with " (n)" after it, that no listed component but the given one has,
    // ignoring case; the current project is not looked at.
    CString MakeUniqueComponentId(const CComponent* component, const CString& wanted) const;
    void SortByFirstColumn();
    void SetEllipsisCellType(int cellType) { m_ellipsisType = cellType; }
    int GetEllipsisCellType() const { return m_ellipsisType; }
    void CommitPendingEdit() { EndEditAndCommit(); }
    void DiscardPendingEdit() { AbandonRowEdit(); }

    Row GetRow(long index) const override;
    long FindRow(const Row& row) const override;
    long GetRowCount() const override;
    bool CanEditCell(int /*column*/, long /*row*/) override { return true; }
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    bool CanAddRow() override { return false; }
    void AddNewRow(long /*index*/) override {}
    void DeleteSelectedRows() override { RemoveSelectedRows(); }
    CString GetClipboardFormatName() const override { return CString(); }
    uint64_t GetUpdateFlags() const override { return 0; }
    bool OnContextMenuStart(int /*column*/, long /*row*/, int /*section*/) override { return false; }
    void OnContextMenuCommand(int, long, int, int) override {}
    void OnBeforeReadRow(long row) override;
    void OnCellEditResult(int result) override;
    void OnEllipsisButton(int column, long row) override;
    void OnSelectionChanged(long first, long last) override;

private:
    int m_mode;
    std::shared_ptr<CComponent> m_currentProject;
    std::vector<std::shared_ptr<CComponent>> m_listed;
    std::vector<std::unique_ptr<Column>> m_ownedColumns;
    int m_ellipsisType = -1;
    // Whether the cells being filled are the current project's (set before each row is read).
    bool m_fillingCurrentRow = false;
    std::function<void()> m_selectionListener;
    std::function<void(long)> m_browse;
    std::function<void(CWnd*, const CString&)> m_putEditorText;
};
