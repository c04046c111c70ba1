#pragma once

#include "foundation/PrintSetupSettings.h"
#include "platform/ui/CDialog.h"

#include <functional>

// The print dialog of the report and of labels: what to print (all sections, chosen sections, the
// raw-materials listing or the proposal; all or the selected parts for labels), then the printer
// through Setup. It edits a copy of the print setup and stores it on OK.
class CPrintLayoutsDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 1538;
    static constexpr int RangeGroupId = 1072;
    static constexpr int AllSectionsId = 1056;
    static constexpr int SkipBlankId = 351;
    static constexpr int SelectedSectionsId = 1057;
    static constexpr int RawMaterialsId = 92;
    static constexpr int ProposalId = 603;
    static constexpr int AllPartsId = 400;
    static constexpr int SelectedPartsId = 401;
    static constexpr int LabelsSetupId = 65;
    static constexpr int OptionsId = 354;
    static constexpr int SetupId = 1024;
    static constexpr int HelpId = 1038;
    static constexpr int ReportsLabelId = 32151;
    static constexpr int SeparatorId = 32251;
    // The section boxes and their bits in the section mask.
    struct SectionBox
    {
        int id;
        int text;
        int bit;
    };
    static const SectionBox SectionBoxes[12];

    // Opens the Preferences on their print options page; true when they closed with OK. Without
    // one, Options... cannot be pressed.
    using OptionsOpener = std::function<bool()>;

    CPrintLayoutsDlg(bool labels, bool preview, CWnd* parent = nullptr, OptionsOpener openOptions = {});
    const PrintSetupSettings& GetSettings() const { return m_settings; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableSectionBoxes(bool enable);
    void ShowModeControls();
    void ChooseRange(int id);
    void EditOptions();
    void Enable(int id, bool enable);
    void Show(int id, bool show);

    PrintSetupSettings m_settings;
    bool m_labels;
    bool m_preview;
    OptionsOpener m_openOptions;
};
