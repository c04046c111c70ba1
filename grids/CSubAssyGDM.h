#pragma once

// CSubAssyGDM (sub-assembly grid display manager): the sub-assemblies page's one-column grid over
// copies of the project's sub-assemblies. Nothing reaches the project while the page is open: each
// change becomes a sub-assembly command in the page's queue, which runs only on OK.

#include "commands/GDMStorage.h"
#include "grids/CGridDisplayManager.h"
#include "project/CSubAssembly.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CommandBase;

// The page's one column: the sub-assembly's name.
class CColInfoSAName : public CGridColumnInfo<CSubAssembly, GDMStorageSP<CSubAssembly>>
{
public:
    static constexpr int FieldId = 2;
    static constexpr int HeadingTextId = 4871;

    int GetFieldId() const override { return FieldId; }
    CString GetHeaderText() const override;
    CString GetFieldName() const override { return GetHeaderText(); }
    void FillCell(const Row& row, CUGCell* cell) const override;
    void GetFieldValue(const Row& /*row*/, CParseField& /*field*/) const override {}
    int Compare(const Row& a, const Row& b) const override;
    // An empty name changes nothing; any other becomes the name as typed.
    int SetFromText(const Row& copy, const CString& text, CWnd* editor, const Row& stored) override;
    bool SetFromField(const Row& /*row*/, const CParseField& /*field*/, unsigned /*flags*/) override
    {
        return false;
    }
    std::unique_ptr<CGridColumnInfo> Clone() const override { return std::make_unique<CColInfoSAName>(); }
};

class CSubAssyGDM : public CGridDisplayManager<CSubAssembly, GDMStorageSP<CSubAssembly>>
{
public:
    using Base = CGridDisplayManager<CSubAssembly, GDMStorageSP<CSubAssembly>>;
    using Queue = std::vector<std::shared_ptr<CommandBase>>;

    static constexpr int DeleteItem = 2000;
    static constexpr int DeleteItemTextId = 4847;
    static constexpr int NewNameTextId = 4546;
    static constexpr int NameColumn = 0;

    CSubAssyGDM(Queue& pending, const SubAssemblyList& projectSubAssemblies);
    ~CSubAssyGDM() override;

    // Told whenever a row may have become selected or unselected (the page's Delete button).
    void SetSelectionListener(std::function<void()> listener) { m_listener = std::move(listener); }
    bool HasSelectedRow() const;

    // The name, or the name with " (n)" after it, that no working row other than the given one has
    // (ignoring case).
    CString MakeUniqueName(const CString& name, const CSubAssembly* row) const;
    const std::vector<std::shared_ptr<CSubAssembly>>& GetWorkingRows() const { return m_rows; }
    void ShowRowHeadings() { SetRowHeadings(true); }

    Row GetRow(long index) const override { return m_rows[static_cast<size_t>(index)]; }
    long FindRow(const Row& row) const override;
    long GetRowCount() const override { return static_cast<long>(m_rows.size()); }
    bool CanEditCell(int /*column*/, long /*row*/) override { return true; }
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    bool CanAddRow() override { return true; }
    void AddNewRow(long index) override;
    void DeleteSelectedRows() override;
    CString GetClipboardFormatName() const override { return CString(); }
    uint64_t GetUpdateFlags() const override;
    bool OnContextMenuStart(int column, long row, int section) override;
    void OnContextMenuCommand(int column, long row, int section, int item) override;
    void OnRowChange(long oldRow, long newRow) override;
    void OnSelectionChanged(long first, long last) override;

private:
    void Notify() const
    {
        if (m_listener)
            m_listener();
    }

    CColInfoSAName m_nameColumn;
    Queue& m_pending;
    std::vector<std::shared_ptr<CSubAssembly>> m_rows;
    // The sub-assembly each working row stands for: the project's for a copy, itself for a new one.
    std::map<const CSubAssembly*, std::shared_ptr<CSubAssembly>> m_sources;
    std::function<void()> m_listener;
};
