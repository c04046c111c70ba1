#pragma once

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

    // Int version 0, then the reason.
    virtual void Serialize(ArchiveWrapper& ar);

    int GetReason() const { return static_cast<int>(m_reason); }
    bool IsSkipped() const { return m_reason != 0; }
    void SetReason(int reason) { m_reason = static_cast<unsigned>(reason); }
    void Clear() { m_reason = 0; }

private:
    unsigned m_reason = 0;
};
