/*
 * Edits the nominal sizes, their display format and the width increment in one dialog. Row edits
 * gather as commands in m_queue and reach the command history only on OK, together with a settings
 * command, as a single undo step. The display format is applied at each click as a preview, so OK
 * and Cancel both put back the format found at the start. Reset All acts on the database at once,
 * and Cancel does not take it back.
 */
#include "materials_edit/ui/CNomSizesDlg.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "commands/NullCmd.h"
#include "document/GeneralSettings.h"
#include "document/GeneralSettingsEditCmd.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "materials/CNSCommands.h"
#include "materials/MaterialsBase.h"
#include "platform/core/Prompt.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TextCaption = 4595;
constexpr int TextGroup = 4597;
constexpr int TextPure = 4601;
constexpr int TextMixed = 4599;
constexpr int TextMillimetre = 4598;
constexpr int TextDelete = 4541;
constexpr int TextResetAll = 4602;
constexpr int TextIncrement = 4593;
constexpr int TextOk = 4549;
constexpr int TextCancel = 4539;
constexpr UINT MessageResetAll = 4603;
constexpr int MessageBadEntry = 4337;

// Nominal-size formats.
constexpr int PureFraction = 1;
constexpr int MixedFraction = 2;
constexpr int Millimetre = 3;

using D = CNomSizesDlg;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 260;
    t.cy = 250;
    t.fontName = L"MS Sans Serif";
    // The grid item is only a placeholder that marks a rectangle; to move or resize the grid,
    // change its numbers here.
    t.items = {
        dlg::GroupBox(L"", D::FormatGroupId, 7, 7, 246, 30),
        dlg::AutoRadioButton(L"", D::PureFractionId, 15, 19, 72, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", D::MixedFractionId, 94, 19, 72, 10),
        dlg::AutoRadioButton(L"", D::MillimetreId, 173, 19, 72, 10),
        dlg::LText(L"Size-Cost Grid", D::GridId, 7, 43, 246, 128),
        dlg::PushButton(L"", D::DeleteId, 7, 176, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"", D::ResetAllId, 62, 176, 50, 14, WS_TABSTOP),
        dlg::LText(L"", D::IncrementLabelId, 7, 197, 180, 18),
        dlg::EditText(D::IncrementId, 192, 199, 61, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 148, 228, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"", IDCANCEL, 203, 228, 50, 14, WS_TABSTOP),
    };
    return t;
}

// Every value other than 1 and 2 selects the millimetre button, so one button is checked whatever
// the format holds.
int RadioForFormat(int format)
{
    if (format == PureFraction)
        return D::PureFractionId;
    if (format == MixedFraction)
        return D::MixedFractionId;
    return D::MillimetreId;
}

// The increment as the preferences keep it, in inches.
double StoredIncrement()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without a preferences object the increment is 0.
    return prefs ? prefs->GetDouble(PrefId::NumbersNominalWidthIncrement) : 0.0;
}

} // namespace

// The check is copied into m_mayEdit and then moved into m_list. Members are initialised in the
// order the class declares them, so m_mayEdit has to be declared before m_list, or it would copy a
// function already moved from. The format is remembered here, before any click can change it.
CNomSizesDlg::CNomSizesDlg(CPKRDoc* doc, MayEditMaterials mayEdit, CFont* gridFont, CWnd* parent,
                           IBandingPens* pens)
    : CDialog(MakeTemplate(), parent), m_mayEdit(mayEdit), m_gridFont(gridFont), m_pens(pens),
      m_formatAtStart(DimensionDisplayFormat::GetNominalSizeFormat()),
      m_list(m_queue, doc, std::move(mayEdit))
{
    m_nIDTemplate = TemplateId;
    // The three buttons share one handler, which finds the choice by asking which button is
    // checked.
    for (int id : {PureFractionId, MixedFractionId, MillimetreId})
        ON_BN_CLICKED(id, [this] { OnFormatClicked(); });
    ON_BN_CLICKED(DeleteId, [this] { m_list.DeleteCurrentRow(); });
    ON_BN_CLICKED(ResetAllId, [this] { OnResetAll(); });
}

// The grid lets go of its source before the source goes.
CNomSizesDlg::~CNomSizesDlg()
{
    m_grid.DetachDataSource();
}

BOOL CNomSizesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TextCaption));
    const std::pair<int, int> texts[] = {{FormatGroupId, TextGroup},
                                         {PureFractionId, TextPure},
                                         {MixedFractionId, TextMixed},
                                         {MillimetreId, TextMillimetre},
                                         {DeleteId, TextDelete},
                                         {ResetAllId, TextResetAll},
                                         {IncrementLabelId, TextIncrement},
                                         {IDOK, TextOk},
                                         {IDCANCEL, TextCancel}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetResourceText(text));
    // The three buttons' numbers are not in a run.
    for (int id : {PureFractionId, MixedFractionId, MillimetreId})
        CheckDlgButton(id, id == RadioForFormat(m_formatAtStart) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IncrementId, CDimension::FromInches(StoredIncrement()).Format());

    // The grid takes the placeholder's place.
    RECT place{};
    if (CWnd* placeholder = GetDlgItem(GridId))
    {
        // The rectangle comes in screen coordinates and is converted to the dialog's own, which a
        // child window needs. The placeholder is then destroyed because the grid takes over its
        // id.
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, GridId);
    if (m_gridFont)
        m_grid.SetGridFont(m_gridFont);
    m_grid.SetFocusRepaint(true);
    // The source is attached before the sort and the reload, since both concern the rows it
    // supplies.
    m_grid.AttachDataSource(m_grid.AddDataSource(&m_list));
    m_grid.SortByColumn(CNomSizesGDM::ActualCol, true);
    Reload();
    return TRUE;
}

// The row count is refreshed first, so that the redraw and the column sizing work with the current
// rows.
void CNomSizesDlg::Reload()
{
    m_list.RefreshRowCount();
    m_grid.RedrawAll();
    m_grid.ApplyColumnSizing();
}

// Changes the format in force for the whole program, not just for this grid, which is why closing
// the dialog has to restore it. Millimetre is the fallback, as in RadioForFormat.
void CNomSizesDlg::OnFormatClicked()
{
    int format = Millimetre;
    if (IsDlgButtonChecked(PureFractionId) == BST_CHECKED)
        format = PureFraction;
    else if (IsDlgButtonChecked(MixedFractionId) == BST_CHECKED)
        format = MixedFraction;
    DimensionDisplayFormat::SetNominalSizeFormat(format);
    m_grid.RedrawAll();
}

void CNomSizesDlg::OnResetAll()
{
    // An open row edit is dropped before the check and the question, so it is gone even when the
    // reset is then declined.
    m_list.AbandonRowEdit();
    if (!MayEdit(m_mayEdit))
        return;
    if (AfxMessageBox(MessageResetAll, MB_OKCANCEL) != IDOK)
        return;
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return;
    database->ResetNominalSizes();
    // The queued commands were made for the sizes before the reset and must not run on a later OK.
    m_queue.clear();
    // What the views learn of a reset: the nominal sizes were all edited.
    GetCmdHistory().Execute(
        std::make_shared<NullCmd>(static_cast<uint32_t>(HintFlags::NominalSizes), 0,
                                  static_cast<uint32_t>(ExtraHintFlags::RebuildLayouts), 0,
                                  std::make_shared<NomSizeUpdateInfo>(NomSizeUpdateInfo::Edited)));
    // The reset cannot be undone, and the steps before it refer to sizes it replaced.
    GetCmdHistory().Clear();
    // Later edits go to the sizes the database holds now, not to those the reset replaced.
    m_list.LoadWorkingRows();
    Reload();
}

// Both checks come before the settings and the history are touched, so a refused OK leaves the
// dialog open with the queue still waiting.
void CNomSizesDlg::OnOK()
{
    m_list.EndEditAndCommit();
    // A row still open after the commit was not accepted; returning here keeps the dialog up so
    // that it can be corrected.
    if (m_list.IsRowEditOpen())
        return;
    CString text;
    GetDlgItemText(IncrementId, text);
    const CDimension increment = CDimension::Parse(text, true, false);
    if (!increment.IsValid())
    {
        // A text that is no length is refused, not saved as whatever it parsed to.
        CString message = GetResourceText(MessageBadEntry);
        // The message text carries %1 as the place for what was typed.
        message.Replace(L"%1", text);
        AfxMessageBox(message, MB_OK);
        GotoDlgCtrl(GetDlgItem(IncrementId));
        return;
    }
    int format = Millimetre;
    if (IsDlgButtonChecked(PureFractionId) == BST_CHECKED)
        format = PureFraction;
    else if (IsDlgButtonChecked(MixedFractionId) == BST_CHECKED)
        format = MixedFraction;
    // Starting from the stored preferences keeps every other setting as it is; only the two
    // entries set below change.
    GeneralSettings settings;
    settings.ReadFromPrefs();
    settings.Set(GeneralSettings::NominalWidthIncrement, increment.GetInches());
    settings.Set(GeneralSettings::NominalSizeFormat, format);
    // The format shown while the dialog was open was never stored: the settings command stores it,
    // and its undo puts back the one in force before.
    DimensionDisplayFormat::SetNominalSizeFormat(m_formatAtStart);
    // The settings command joins the queue last and so runs after the row edits. It is added on
    // every accepted OK, so the queue is never empty in the loop below.
    m_queue.push_back(std::make_shared<GeneralSettingsEditCmd>(settings, nullptr, m_pens));
    {
        // One undo step, so that the rest of the undo history stays.
        const auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(TextCaption));
        for (const auto& command : m_queue)
            GetCmdHistory().Execute(command);
        m_queue.clear();
    }
    // The scope has ended with the block above, so the undo step is closed before the dialog is.
    CDialog::OnOK();
}

// Emptying the queue is enough to discard the row edits, since its commands have not run. After a
// Reset All, this drops only the edits made since.
void CNomSizesDlg::OnCancel()
{
    m_list.AbandonRowEdit();
    m_queue.clear();
    DimensionDisplayFormat::SetNominalSizeFormat(m_formatAtStart);
    Reload();
    CDialog::OnCancel();
}

// True only after OK. False does not prove that the database is unchanged, because a Reset All
// stays in effect when the dialog is then cancelled.
bool EditNominalSizes(CPKRDoc* doc, const MayEditMaterials& mayEdit, CFont* gridFont, CWnd* parent,
                      IBandingPens* pens)
{
    CNomSizesDlg dialog(doc, mayEdit, gridFont, parent, pens);
    return dialog.DoModal() == IDOK;
}
