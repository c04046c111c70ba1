#pragma once

// The row commands of a simple grid's right-click menu. The same items carry out the main window's
// note and edit commands while the grid is current, addressed by kind. Each refers to its grid only
// weakly and does nothing once the grid is gone.

#include "platform/core/CString.h"

#include <memory>

class SimpleGDMsp;

// The row commands, as callers outside the menu name them.
namespace RowCommandKind
{
inline constexpr int EditNote = 1;
inline constexpr int DeleteNote = 2;
inline constexpr int Delete = 3;
inline constexpr int Cut = 4;
inline constexpr int Copy = 5;
inline constexpr int Paste = 6;
inline constexpr int Separator = 7;
} // namespace RowCommandKind

class ContextMenuItemBase
{
public:
    ContextMenuItemBase(int kind, int textId, std::weak_ptr<SimpleGDMsp> grid)
        : m_kind(kind), m_textId(textId), m_grid(std::move(grid))
    {
    }
    virtual ~ContextMenuItemBase() = default;

    // Empty for the separator.
    virtual CString GetText() const;
    virtual bool IsEnabled() const { return false; }
    virtual void Execute(long row) = 0;

    int GetCommandId() const { return m_commandId; }
    void SetCommandId(int id) { m_commandId = id; }
    int GetKind() const { return m_kind; }

protected:
    std::shared_ptr<SimpleGDMsp> Grid() const { return m_grid.lock(); }
    bool AnyRowSelected() const;
    bool OneRowSelected() const;

private:
    int m_commandId = -1;
    int m_kind;
    int m_textId;
    std::weak_ptr<SimpleGDMsp> m_grid;
};

class EditNoteContextMenuItem : public ContextMenuItemBase
{
public:
    explicit EditNoteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override { return OneRowSelected(); }
    void Execute(long row) override;
};

class DeleteNoteContextMenuItem : public ContextMenuItemBase
{
public:
    explicit DeleteNoteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override;
    void Execute(long row) override;
};

class DeleteContextMenuItem : public ContextMenuItemBase
{
public:
    explicit DeleteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override { return AnyRowSelected(); }
    void Execute(long row) override;
};

class CutContextMenuItem : public ContextMenuItemBase
{
public:
    explicit CutContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override { return AnyRowSelected(); }
    void Execute(long row) override;
};

class CopyContextMenuItem : public ContextMenuItemBase
{
public:
    explicit CopyContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override { return AnyRowSelected(); }
    void Execute(long row) override;
};

class PasteContextMenuItem : public ContextMenuItemBase
{
public:
    explicit PasteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override;
    void Execute(long row) override;
};

class ContextMenuItemSeparator : public ContextMenuItemBase
{
public:
    explicit ContextMenuItemSeparator(std::weak_ptr<SimpleGDMsp> grid);
    bool IsEnabled() const override { return true; }
    void Execute(long /*row*/) override {}
};
