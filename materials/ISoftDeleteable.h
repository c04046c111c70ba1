#pragma once

#include "platform/core/CString.h"

// An item that names itself and is marked deleted instead of being removed.
class ISoftDeleteable
{
public:
    virtual ~ISoftDeleteable() = default;

    virtual const CString& GetName() const = 0;
    // The name, or "<Deleted>" while the item is deleted.
    CString GetDisplayName() const;

    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }

protected:
    ISoftDeleteable() = default;
    ISoftDeleteable(const ISoftDeleteable&) = default;
    ISoftDeleteable& operator=(const ISoftDeleteable&) = default;

    bool m_deleted = false;
};
