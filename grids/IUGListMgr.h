#pragma once

// What the view side asks of an editable project list (parts, other items, labor).

class UpdateHint;

class IUGListMgr
{
public:
    virtual ~IUGListMgr() = default;
    virtual void RefreshList() = 0;
    virtual bool Paste() = 0;
    virtual void ApplyUpdateHint(const UpdateHint& hint) = 0;
    virtual void CommitPendingEdit() = 0;
    virtual void CancelPendingEdit() = 0;
    virtual void InsertNewRow() = 0;
    virtual void DeleteRows() = 0;
    virtual bool CopyRows() = 0;
};
