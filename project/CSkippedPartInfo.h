#pragma once

#include "platform/core/CString.h"

class ArchiveWrapper;

// Why the last optimization left copies of a milled part unplaced; 0 when it did not.
class CSkippedPartInfo
{
public:
    static constexpr int NotSkipped = 0;
    static constexpr int Undetermined = 1;
    static constexpr int NoMaterial = 2;
    static constexpr int NoStockSize = 3;
    static constexpr int NoStockThickness = 4;
    static constexpr int NoStockWL = 5;
    static constexpr int Banding = 6;
    static constexpr int NoInventory = 7;
    static constexpr int ManualEdit = 8;

    CSkippedPartInfo() = default;
    explicit CSkippedPartInfo(int reason) : m_reason(static_cast<unsigned>(reason)) {}
    virtual ~CSkippedPartInfo() = default;
    CSkippedPartInfo(const CSkippedPartInfo&) = default;
    CSkippedPartInfo& operator=(const CSkippedPartInfo&) = default;

    // Int format flag 0, then the reason as unsigned; another flag is a damaged file.
    virtual void Serialize(ArchiveWrapper& ar);

    int GetReason() const { return static_cast<int>(m_reason); }
    bool IsSkipped() const { return m_reason != 0; }
    void SetReason(int reason) { m_reason = static_cast<unsigned>(reason); }
    void Clear() { m_reason = 0; }

    // For list columns ("Narrow/short stock"), and the whole explanation. No reason, or one this
    // program does not know, has the text of no id.
    CString GetBriefText() const;
    CString GetText() const;
    // The text ids of a reason; 0 for none or an unknown one.
    static int BriefTextId(int reason);
    static int TextId(int reason);

private:
    unsigned m_reason = 0;
};
