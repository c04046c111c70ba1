#pragma once

#include "foundation/LabelSettings.h"
#include "platform/ui/CPropertyPage.h"

// The "Sheet Setup" page: the label size, how many across and down, the margins and gaps (lettered
// A to D as in the sheet's picture), and the standard sheet of address labels at a click.
class CLabelSetupPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 534;
    static constexpr int WidthEdit = 63;
    static constexpr int WidthLabel = 66;
    static constexpr int HeightEdit = 62;
    static constexpr int HeightLabel = 434;
    static constexpr int AcrossEdit = 77;
    static constexpr int AcrossLabel = 435;
    static constexpr int DownEdit = 383;
    static constexpr int DownLabel = 436;
    static constexpr int SideMarginEdit = 384;
    static constexpr int SideMarginLabel = 459;
    static constexpr int TopMarginEdit = 385;
    static constexpr int TopMarginLabel = 460;
    static constexpr int HorizontalGapEdit = 386;
    static constexpr int HorizontalGapLabel = 461;
    static constexpr int VerticalGapEdit = 387;
    static constexpr int VerticalGapLabel = 462;
    static constexpr int RestoreDefaults = 388;
    static constexpr int Picture = 198;

    explicit CLabelSetupPg(LabelSettings& settings);

    void SetCaption(const CString& title) { m_strCaption = title; }

protected:
    BOOL OnInitDialog() override;
    // Refuses to leave the page while an entry does not read as a length or a count.
    BOOL OnKillActive() override;
    void OnOK() override;

private:
    void FillEdits();
    void OnRestoreDefaults();
    // The first entry that does not read, with the text that says so; 0 when all read.
    int FindUnreadableEntry(int& messageText) const;

    LabelSettings& m_settings;
};
