#pragma once

#include "platform/ui/CDialog.h"

// Asks which way Adjust Inventory books the bill (reduce or increase) and how it matches stock
// rows (the best match of the right size, or exact matches only).
class CAdjustInventoryDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 48;
    static constexpr int ReduceId = 362;
    static constexpr int IncreaseId = 363;
    static constexpr int MatchingLabelId = 32107;
    static constexpr int BestMatchId = 32108;
    static constexpr int ExactMatchId = 32109;

    explicit CAdjustInventoryDlg(CWnd* parent = nullptr);

    // Read after OK.
    bool IsIncrease() const { return m_direction == 1; }
    bool IsExactMatch() const { return m_exact != 0; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_direction = 0;
    int m_exact = 0;
};
