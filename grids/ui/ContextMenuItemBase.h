#pragma once

// The row commands of a grid's right-click menu: each knows its menu text, when it is enabled and
// what it does. The same objects carry out the main window's Edit and note commands while their grid
// is the current one.

#include "platform/core/CString.h"

#include <memory>

class CCmdUI;
class IContextMenuGrid;

// What a menu entry stands for; the main window names an entry by it.
namespace ContextMenuKind
{
inline constexpr int EditNote = 1;
inline constexpr int DeleteNote = 2;
inline constexpr int Delete = 3;
inline constexpr int Cut = 4;
inline constexpr int Copy = 5;
inline constexpr int Paste = 6;
inline constexpr int Separator = 7;
} // namespace ContextMenuKind

class ContextMenuItemBase
{
public:
    static constexpr int NoCommandId = -1;

    virtual ~ContextMenuItemBase() = default;
    ContextMenuItemBase(const ContextMenuItemBase&) = delete;
    ContextMenuItemBase& operator=(const ContextMenuItemBase&) = delete;

    virtual void GetText(CString& text) const;
    virtual void UpdateCmdUI(CCmdUI& /*cmdUI*/) {}
    virtual void Execute(int row) = 0;

    int GetCommandId() const { return m_commandId; }
    void SetCommandId(int id) { m_commandId = id; }
    int GetKind() const { return m_kind; }

protected:
    ContextMenuItemBase(int kind, int textId, std::weak_ptr<IContextMenuGrid> grid);
    std::shared_ptr<IContextMenuGrid> LockGrid() const { return m_grid.lock(); }

private:
    int m_commandId = NoCommandId;
    int m_kind;
    int m_textId;
    std::weak_ptr<IContextMenuGrid> m_grid;
};

class EditNoteContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 5014;
    explicit EditNoteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

class DeleteNoteContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 5013;
    explicit DeleteNoteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

class DeleteContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 8;
    explicit DeleteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

class CutContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 6;
    explicit CutContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

class CopyContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 5;
    explicit CopyContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

class PasteContextMenuItem : public ContextMenuItemBase
{
public:
    static constexpr int TextId = 7;
    explicit PasteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid);
    void UpdateCmdUI(CCmdUI& cmdUI) override;
    void Execute(int row) override;
};

// Its empty text makes the menu draw a line.
class ContextMenuItemSeparator : public ContextMenuItemBase
{
public:
    explicit ContextMenuItemSeparator(std::weak_ptr<IContextMenuGrid> grid = {});
    void Execute(int /*row*/) override {}
};
