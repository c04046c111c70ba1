#pragma once

#include "platform/core/CString.h"

class ArchiveWrapper;

// A name with a deleted mark: deleted items stay alive for whoever still refers to them.
class SoftDeleteInfo
{
public:
    SoftDeleteInfo() = default;
    explicit SoftDeleteInfo(const CString& name) : m_name(name) {}

    void Serialize(ArchiveWrapper& ar);

    // Empty while deleted, so lookups by name pass over the item.
    CString GetDisplayName() const { return m_deleted ? CString() : m_name; }
    const CString& GetName() const { return m_name; }
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }
    void SetName(const CString& name) { m_name = name; }

private:
    bool m_deleted = false;
    CString m_name;
};
