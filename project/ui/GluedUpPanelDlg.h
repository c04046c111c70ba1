#pragma once

#include "foundation/ui/CDimensionEdit.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "project/GluedUpPanelSpec.h"

#include <map>
#include <vector>

struct CDialogTemplate;

// The "Glued-Up Panel Wizard": the user gives the finished panel, its trims and the widest piece;
// the first OK calculates and shows the pieces, a second OK with nothing changed accepts them.
class GluedUpPanelDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32022;
    // Control ids of the template.
    static constexpr int IDC_SPECS_GROUP = 32155;
    static constexpr int IDC_FINISHED_WIDTH = 32156;
    static constexpr int IDC_FINISHED_LENGTH = 32157;
    static constexpr int IDC_WIDTH_TRIM = 32158;
    static constexpr int IDC_LENGTH_TRIM = 32159;
    static constexpr int IDC_MAX_PIECE_WIDTH = 32160;
    static constexpr int IDC_QUANTITY = 32161;
    static constexpr int IDC_PIECE_WIDTH = 32162;
    static constexpr int IDC_PIECES = 32163;
    static constexpr int IDC_PIECE_LENGTH = 32164;
    static constexpr int IDC_MESSAGE = 32165;
    static constexpr int IDC_RESULTS_GROUP = 32166;
    static constexpr int IDC_FINAL_SIZE_LABEL = 32167;
    static constexpr int IDC_QUANTITY_LABEL = 32168;
    static constexpr int IDC_WIDTH_LABEL = 32169;
    static constexpr int IDC_LENGTH_LABEL = 32170;
    static constexpr int IDC_MAX_WIDTH_LABEL = 32171;
    static constexpr int IDC_TRIM_LABEL = 32172;
    static constexpr int IDC_PIECES_LABEL = 32173;
    static constexpr int IDC_PIECE_WIDTH_LABEL = 32174;
    static constexpr int IDC_PIECE_LENGTH_LABEL = 32175;
    static constexpr int IDC_TRIM_WIDTH_LABEL = 32176;
    static constexpr int IDC_TRIM_LENGTH_LABEL = 32177;

    // 0 the inputs are to be calculated, 1 the results are shown, 2 the inputs were refused.
    enum State
    {
        ToCalculate = 0,
        Calculated = 1,
        Refused = 2
    };
    static constexpr COLORREF MessageColor = 399776;

    // The layout of the dialog, registered under its id when a dialog is first made.
    static CDialogTemplate MakeDialogTemplate();
    // The message of a check result.
    static CString GetCheckMessage(int checkResult);

    GluedUpPanelDlg(const GluedUpPanelSpec& spec, CWnd* pParentWnd = nullptr);

    // The settings, with the results, that the user accepted.
    const GluedUpPanelSpec& GetSpec() const { return m_spec; }
    State GetState() const { return m_state; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void SetState(State state);
    void ReadInputs();
    void OnInputChanged(UINT id);
    LRESULT OnDimensionTab(WPARAM wParam, LPARAM lParam);
    void RememberShownTexts();
    void SetTexts();

    GluedUpPanelSpec m_spec;
    State m_state;
    CDimensionEdit m_finishedWidth;
    CDimensionEdit m_finishedLength;
    CDimensionEdit m_widthTrim;
    CDimensionEdit m_lengthTrim;
    CDimensionEdit m_maxPieceWidth;
    CStatic m_message;
    std::vector<int> m_focusList;
    // The inputs' texts as the dialog last showed or read them: a change notice with the same text
    // (a box rewriting its value in its own format) is no change of the panel.
    std::map<int, CString> m_shownTexts;
    bool m_updating = false;
};
