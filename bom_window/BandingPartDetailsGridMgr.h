#pragma once

#include "bom_window/ReportsGridMgr.h"

class BandingReportsMgr;
class PartBandingUse;

// The banding parts recap: one row per part and banding material it uses, with the edges banded
// and the requirement items the part's pieces fall under.
class BandingPartDetailsGridMgr : public ReportsGridMgr
{
public:
    static constexpr int FullColumns = 11;
    static constexpr int ComponentColumn = 1;

    BandingPartDetailsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid, BandingReportsMgr* owner);

    // An empty filter shows every material.
    void Fill(const CString& materialFilter);
    // 11 columns with Component, 10 without; refills with the current filter unless told not to
    // (the recap is not shown: its next fill takes the choice).
    void ShowComponentColumn(bool show, bool refill = true);
    bool IsComponentColumnShown() const { return m_componentColumn; }

    void ResetColumns() override;
    void SetupColumns() override;
    void FillUnfiltered() override { Fill(CString()); }
    CString GetCaption() const override;
    CString GetTitle() const override;
    void Refill() override;

private:
    void AppendRow(const PartBandingUse& use);
    CString ItemsText(const PartBandingUse& use) const;

    BandingReportsMgr* m_owner;
    bool m_componentColumn = true;
};
