#pragma once

#include "import/PartsImportFormat.h"
#include "platform/ui/CDialog.h"

// The advanced settings of a parts import format: the option boxes of the wizard's Advanced...
class AdvancedImportSettingsDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32023;
    static constexpr int SkipZeroId = 523;
    static constexpr int CombineId = 417;
    static constexpr int FourColumnsId = 32183;
    static constexpr int StripAtId = 32185;
    static constexpr int ExtractId = 32186;
    static constexpr int AddBackId = 32184;

    AdvancedImportSettingsDlg(const PartsImportAdvancedOptions& advanced, bool stripAfterAt,
                              CWnd* parent = nullptr);

    // What OK took; the DXF options are carried through unchanged.
    const PartsImportAdvancedOptions& GetAdvancedOptions() const { return m_advanced; }
    bool GetStripAfterAt() const { return m_stripAfterAt; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    PartsImportAdvancedOptions m_advanced;
    bool m_stripAfterAt;
};
