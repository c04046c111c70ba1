/*
 * Runs one dialog in two modes: choosing what a report prints, or which parts get labels. The
 * template holds the controls of both modes, and OnInitDialog fills in the texts, sets the checks
 * from a working copy of the stored print setup and hides the set that does not apply. Clicks
 * change only the controls; OnOK reads them into the working copy and stores it. The options page
 * stores its own choices while the dialog is open, so EditOptions has to bring them into the
 * working copy before OnOK writes it.
 */
#include "printing/ui/CPrintLayoutsDlg.h"

#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "labels/ui/CLabelSetupSheet.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "printing/PrintSections.h"

#include <QPageSize>
#include <QSizeF>

#include <utility>

namespace
{
// The values kept in the print setup's range field, not control ids; the buttons' ids come from
// the dialog class.
constexpr int AllSections = 1;
constexpr int SelectedSections = 2;
constexpr int RawMaterials = 5;
constexpr int Proposal = 6;
// Must stay equal to the id of the take-off lists entry in SectionBoxes, which is written there as
// a number.
constexpr int TakeOffListsId = 140;
constexpr double MillimetresPerInch = 25.4;
namespace Text
{
// Resource ids of the texts that OnInitDialog puts on the controls and in the caption.
constexpr int Range = 4809;
constexpr int Labels = 4797;
constexpr int AllSections = 4791;
constexpr int SkipBlank = 4815;
constexpr int SelectedSections = 4814;
constexpr int Reports = 73;
constexpr int RawMaterials = 4812;
constexpr int Proposal = 4811;
constexpr int AllParts = 4790;
constexpr int SelectedParts = 4813;
constexpr int LabelsSetup = 4798;
constexpr int Preview = 4805;
constexpr int Print = 4807;
constexpr int Cancel = 4539;
constexpr int Options = 4801;
constexpr int Setup = 5236;
constexpr int Help = 4543;
constexpr int PreviewCaption = 4806;
constexpr int PrintCaption = 4810;
} // namespace Text

using D = CPrintLayoutsDlg;
using namespace Printing;

// Controls only one mode shows.
constexpr int ReportOnly[] = {D::AllSectionsId, D::SkipBlankId,    D::SelectedSectionsId, D::ReportsLabelId,
                              D::SeparatorId,   D::RawMaterialsId, D::ProposalId,         D::OptionsId};
// Also disabled in report mode, not only hidden.
constexpr int LabelsOnly[] = {D::AllPartsId, D::SelectedPartsId, D::LabelsSetupId};

// The texts are empty because OnInitDialog sets them from the resources. The numeric ids of the
// check boxes must match those in SectionBoxes. The all-parts and selected-parts buttons lie
// exactly where the all-sections and selected-sections buttons are, which works because only one
// mode's controls are visible at a time.
CDialogTemplate MakeTemplate()
{
    constexpr int Box = 10;
    CDialogTemplate t;
    t.cx = 270;
    t.cy = 214;
    t.items = {
        dlg::GroupBox(L"", D::RangeGroupId, 7, 7, 256, 176),
        dlg::AutoRadioButton(L"", D::AllSectionsId, 14, 19, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", D::SkipBlankId, 130, 19, 126, Box, WS_TABSTOP),
        dlg::AutoRadioButton(L"", D::SelectedSectionsId, 14, 33, 110, Box),
        dlg::AutoCheckBox(L"", 316, 26, 47, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 303, 26, 59, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 306, 26, 71, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 542, 26, 83, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 315, 26, 95, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 305, 26, 107, 110, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", TakeOffListsId, 140, 47, 116, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 304, 140, 59, 116, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 669, 140, 71, 116, Box, WS_TABSTOP),
        dlg::LText(L"", D::ReportsLabelId, 140, 85, 116, 8),
        dlg::AutoCheckBox(L"", 543, 150, 95, 106, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 29, 150, 107, 106, Box, WS_TABSTOP),
        dlg::AutoCheckBox(L"", 30, 150, 119, 106, Box, WS_TABSTOP),
        dlg::Control(L"", D::SeparatorId, WC_STATIC, SS_ETCHEDHORZ, 14, 135, 242, 1),
        dlg::AutoRadioButton(L"", D::RawMaterialsId, 14, 143, 240, Box),
        dlg::AutoRadioButton(L"", D::ProposalId, 14, 157, 240, Box),
        dlg::AutoRadioButton(L"", D::AllPartsId, 14, 19, 110, Box, WS_TABSTOP),
        dlg::AutoRadioButton(L"", D::SelectedPartsId, 14, 33, 110, Box),
        dlg::PushButton(L"", D::LabelsSetupId, 14, 49, 80, 14, WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 7, 192, 48, 14, WS_TABSTOP),
        dlg::PushButton(L"", IDCANCEL, 59, 192, 48, 14, WS_TABSTOP),
        dlg::PushButton(L"", D::OptionsId, 111, 192, 48, 14, WS_TABSTOP),
        dlg::PushButton(L"", D::SetupId, 163, 192, 48, 14, WS_TABSTOP),
        dlg::PushButton(L"", D::HelpId, 215, 192, 48, 14, WS_TABSTOP),
    };
    return t;
}

// Without preferences the dialog starts from a default setup.
PrintSetupSettings StoredSetup()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetPrintSetup() : PrintSetupSettings();
}
} // namespace

// Ties each check box to its text and its bit in the section mask. OnOK builds the mask from these
// boxes alone, so a bit without a box here would be lost when the dialog is accepted. The order of
// the entries does not matter, since the code walks through them all.
const CPrintLayoutsDlg::SectionBox CPrintLayoutsDlg::SectionBoxes[12] = {
    {316, 4794, SectionBit::CoverPage},    {303, 4795, SectionBit::Parts},
    {306, 4802, SectionBit::OtherItems},   {542, 4799, SectionBit::Labor},
    {315, 4793, SectionBit::Components},   {305, 4800, SectionBit::Layouts},
    {140, 4816, SectionBit::TakeOffLists}, {304, 4804, SectionBit::BOM},
    {669, 5152, SectionBit::Pricing},      {543, 72, SectionBit::Statistics},
    {29, 4792, SectionBit::BandingRecap},  {30, 30, SectionBit::BandingRequirements},
};

// The setup is copied here, so cancelling leaves the stored one as it was, apart from what the
// options page or another dialog stored itself. An empty openOptions is allowed and leaves the
// Options button disabled.
CPrintLayoutsDlg::CPrintLayoutsDlg(bool labels, bool preview, CWnd* parent, OptionsOpener openOptions)
    : CDialog(MakeTemplate(), parent), m_settings(StoredSetup()), m_labels(labels), m_preview(preview),
      m_openOptions(std::move(openOptions))
{
    m_nIDTemplate = TemplateId;
}

// An id without a control is skipped.
void CPrintLayoutsDlg::Enable(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

void CPrintLayoutsDlg::Show(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CPrintLayoutsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(m_preview ? Text::PreviewCaption : Text::PrintCaption));
    const std::pair<int, int> texts[] = {
        {RangeGroupId, m_labels ? Text::Labels : Text::Range},
        {AllSectionsId, Text::AllSections},
        {SkipBlankId, Text::SkipBlank},
        {SelectedSectionsId, Text::SelectedSections},
        {ReportsLabelId, Text::Reports},
        {RawMaterialsId, Text::RawMaterials},
        {ProposalId, Text::Proposal},
        {AllPartsId, Text::AllParts},
        {SelectedPartsId, Text::SelectedParts},
        {LabelsSetupId, Text::LabelsSetup},
        {IDOK, m_preview ? Text::Preview : Text::Print},
        {IDCANCEL, Text::Cancel},
        {OptionsId, Text::Options},
        {SetupId, Text::Setup},
        {HelpId, Text::Help},
    };
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetResourceText(text));
    for (const SectionBox& box : SectionBoxes)
        SetDlgItemText(box.id, GetResourceText(box.text));
    const int ranges[] = {AllSectionsId, SelectedSectionsId, RawMaterialsId, ProposalId};
    // Turns the stored range into the id of its button: 2 gives SelectedSectionsId. Any other
    // value than the four known ones gives 0, which matches no button, so none is checked.
    const int checked = m_settings.range == AllSections        ? AllSectionsId
                        : m_settings.range == SelectedSections ? SelectedSectionsId
                        : m_settings.range == RawMaterials     ? RawMaterialsId
                        : m_settings.range == Proposal         ? ProposalId
                                                               : 0;
    for (int id : ranges)
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
    // The section boxes can be changed only while the selected sections are the range; otherwise
    // they show their state greyed.
    EnableSectionBoxes(checked == SelectedSectionsId);
    for (int id : LabelsOnly)
        Enable(id, m_labels);
    CheckDlgButton(m_settings.allParts ? AllPartsId : SelectedPartsId, BST_CHECKED);
    for (const SectionBox& box : SectionBoxes)
    {
        // A mask of 0x021 checks the cover page (0x001) and the components (0x020). The take-off
        // lists are the exception: when they are printed with the layouts, their box is cleared
        // whatever the mask says.
        bool on = (m_settings.sectionMask & box.bit) != 0;
        if (box.bit == SectionBit::TakeOffLists && m_settings.layoutWithTakeOff)
            on = false;
        CheckDlgButton(box.id, on ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(SkipBlankId, m_settings.skipBlankSections ? BST_CHECKED : BST_UNCHECKED);
    // Help topics are not part of the program.
    Enable(HelpId, false);
    Enable(OptionsId, static_cast<bool>(m_openOptions));
    ShowModeControls();
    return TRUE;
}

// The take-off lists box needs a second condition: it stays disabled while layoutWithTakeOff is
// set, even when the other boxes are enabled.
void CPrintLayoutsDlg::EnableSectionBoxes(bool enable)
{
    for (const SectionBox& box : SectionBoxes)
        Enable(box.id,
               box.bit == SectionBit::TakeOffLists ? enable && !m_settings.layoutWithTakeOff : enable);
}

// The section boxes are not in ReportOnly, so they need a loop of their own to follow the report
// mode.
void CPrintLayoutsDlg::ShowModeControls()
{
    for (int id : ReportOnly)
        Show(id, !m_labels);
    for (const SectionBox& box : SectionBoxes)
        Show(box.id, !m_labels);
    for (int id : LabelsOnly)
        Show(id, m_labels);
}

// Does nothing more when there is no opener or it returns false, so the working copy then keeps
// its values.
void CPrintLayoutsDlg::EditOptions()
{
    if (!m_openOptions || !m_openOptions())
        return;
    // The Preferences stored what their print options page chose; the rest of the working copy
    // stays as this dialog shows it.
    const PrintSetupSettings stored = StoredSetup();
    // OnOK stores the whole working copy, so without these four lines it would overwrite the new
    // choices with the old ones. Copying the entire stored setup instead would replace the range,
    // the mask and the other fields this dialog works on.
    m_settings.pickListsOnNewPages = stored.pickListsOnNewPages;
    m_settings.layoutsPerPageSG = stored.layoutsPerPageSG;
    m_settings.layoutsPerPageDL = stored.layoutsPerPageDL;
    m_settings.layoutWithTakeOff = stored.layoutWithTakeOff;
    if ((m_settings.sectionMask & SectionBit::TakeOffLists) == 0 || m_settings.layoutWithTakeOff)
        CheckDlgButton(TakeOffListsId, BST_UNCHECKED);
    // The same rule as in EnableSectionBoxes, applied to this one box because layoutWithTakeOff
    // may just have changed.
    Enable(TakeOffListsId,
           IsDlgButtonChecked(SelectedSectionsId) != 0 && !m_settings.layoutWithTakeOff && !m_labels);
}

// Sets all four buttons, so exactly the chosen one is checked. The working copy is left alone;
// OnOK reads the range back from the buttons.
void CPrintLayoutsDlg::ChooseRange(int id)
{
    for (int range : {AllSectionsId, SelectedSectionsId, RawMaterialsId, ProposalId})
        CheckDlgButton(range, range == id ? BST_CHECKED : BST_UNCHECKED);
    EnableSectionBoxes(id == SelectedSectionsId);
}

// The low word of wParam is the id of the control that sent the command.
BOOL CPrintLayoutsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    switch (id)
    {
    case AllSectionsId:
    case SelectedSectionsId:
    case RawMaterialsId:
    case ProposalId:
        ChooseRange(id);
        return TRUE;
    case LabelsSetupId:
    {
        // The sheet knows the paper of the printer the labels go to.
        const QSizeF paper = QPageSize(QPageSize::id(CPrinterSettings::Get().GetDevMode().dmPaperSize))
                                 .size(QPageSize::Millimeter);
        // The paper size is in millimetres and the sheet gets inches: A4, 210 by 297, is passed as
        // about 8.27 by 11.69.
        RunLabelSetupSheet(this, paper.width() / MillimetresPerInch, paper.height() / MillimetresPerInch);
        return TRUE;
    }
    case OptionsId:
        EditOptions();
        return TRUE;
    // The flags turn off the system dialog's page range and selection, since what to print is
    // chosen in this dialog.
    case SetupId:
    {
        // The system's print dialog chooses the printer (or a PDF file) the job goes to.
        CPrintDialog printer(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION, this);
        printer.DoModal();
        return TRUE;
    }
    // Clicks on the section boxes and the part buttons need no handling of their own, because
    // their state is read when the dialog is accepted.
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Each mode writes only its own fields: accepting the labels dialog keeps the stored report
// choices, and accepting the report dialog keeps allParts.
void CPrintLayoutsDlg::OnOK()
{
    if (!m_labels)
    {
        // With no button checked none of the branches applies, and the range keeps the value it
        // was loaded with.
        if (IsDlgButtonChecked(AllSectionsId))
            m_settings.range = AllSections;
        else if (IsDlgButtonChecked(SelectedSectionsId))
            m_settings.range = SelectedSections;
        else if (IsDlgButtonChecked(RawMaterialsId))
            m_settings.range = RawMaterials;
        else if (IsDlgButtonChecked(ProposalId))
            m_settings.range = Proposal;
        // Built from the checks alone, whether or not the boxes are enabled, so a selection
        // survives while another range is chosen. Parts (0x002) and labor (0x080) give 0x082.
        int mask = 0;
        for (const SectionBox& box : SectionBoxes)
            if (IsDlgButtonChecked(box.id))
                mask |= box.bit;
        m_settings.sectionMask = mask;
        m_settings.skipBlankSections = IsDlgButtonChecked(SkipBlankId) != 0;
    }
    else
        m_settings.allParts = IsDlgButtonChecked(AllPartsId) != 0;
    // Stored before the base class ends the dialog, so the caller finds the new setup in the
    // preferences when the dialog returns.
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetPrintSetup(m_settings);
    CDialog::OnOK();
}
