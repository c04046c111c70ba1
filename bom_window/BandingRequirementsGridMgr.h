#pragma once

#include "bom_window/ReportsGridMgr.h"

class BandingReportsMgr;
struct BandingLengthRequirement;

// The banding requirements: one row per piece length of each banding material, by material and,
// within one, longest first, until the user sorts by a heading.
class BandingRequirementsGridMgr : public ReportsGridMgr
{
public:
    static constexpr int MaterialColumn = 2;
    static constexpr int WithOverhangColumn = 8;

    BandingRequirementsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid, BandingReportsMgr* owner);

    void Fill(const CString& materialFilter);

    void SaveSort() override;
    void RestoreSort() override;
    void SetupColumns() override;
    void FillUnfiltered() override { Fill(CString()); }
    CString GetCaption() const override;
    CString GetTitle() const override;
    void Refill() override;

private:
    void AppendRow(const BandingLengthRequirement& requirement);

    BandingReportsMgr* m_owner;
    bool m_defaultSort = true;
};
