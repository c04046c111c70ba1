/*
 * Runs a dialog that turns a finished panel size, its trims, the widest piece and a quantity into
 * a number of pieces and a piece size. The layout is built in code and registered before the base
 * class receives its id. OnInitDialog fills the boxes from m_spec, and SetState then shows
 * whichever of the three states applies. OnOK reads the boxes, calculates in m_spec and shows the
 * results or a refusal; when results already stand, it accepts them and closes. An edit goes
 * through OnInputChanged back to calculating, with m_updating muting the notices that the dialog's
 * own writing causes.
 */
#include "project/ui/GluedUpPanelDlg.h"

#include "foundation/ResourceText.h"
#include "platform/core/DialogIds.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace
{
namespace Text
{
inline constexpr int Title = 106;
inline constexpr int SpecsGroup = 107;
inline constexpr int FinalSize = 109;
inline constexpr int PanelQuantity = 110;
inline constexpr int Width = 111;
inline constexpr int Length = 112;
inline constexpr int Trim = 113;
inline constexpr int MaxWidth = 114;
inline constexpr int ResultsGroup = 115;
inline constexpr int Calculate = 116;
inline constexpr int NumPieces = 117;
inline constexpr int WidthPerPiece = 118;
inline constexpr int LengthPerPiece = 119;
inline constexpr int ErrPanelDims = 120;
inline constexpr int ErrMaxWidth = 121;
inline constexpr int ErrRatio = 122;
inline constexpr int ErrPanelQty = 123;
inline constexpr int Done = 126;
inline constexpr int Cancel = 4539;
inline constexpr int Help = 4543;
} // namespace Text

constexpr double MaxPanelInches = 12000.0;

using D = GluedUpPanelDlg;

// The six inputs, whose change notices send the dialog back to calculating.
constexpr int InputIds[] = {D::IDC_FINISHED_WIDTH, D::IDC_FINISHED_LENGTH, D::IDC_WIDTH_TRIM,
                            D::IDC_LENGTH_TRIM,    D::IDC_MAX_PIECE_WIDTH, D::IDC_QUANTITY};

CString T(int id)
{
    return GetResourceText(id);
}

// The quantity as integer conversion reads a text: leading digits, 0 without any; clamped to int.
int ReadQuantity(const CString& text)
{
    // Reading into 64 bits before clamping keeps a large entry from wrapping: 3000000000 becomes
    // 2147483647, not a negative number.
    const long long value = std::wcstoll(text.GetString(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

UINT EnsureTemplate()
{
    // Called from the constructor's initializer list, so the template is in place before CDialog
    // gets its id. Later dialogs find the first registration and reuse it, captions included.
    if (!FindDialogTemplate(GluedUpPanelDlg::TemplateId))
        RegisterDialogTemplate(GluedUpPanelDlg::TemplateId, GluedUpPanelDlg::MakeDialogTemplate());
    return GluedUpPanelDlg::TemplateId;
}
} // namespace

CDialogTemplate GluedUpPanelDlg::MakeDialogTemplate()
{
    // Two columns of boxes: labels on the left, lengths on the right, the width and length of a
    // pair side by side.
    constexpr int boxWidth = 60;
    // A label starts two units below the top of its box, 36 against 34 in the first row, to bring
    // its text level with the text in the box. The right column ends at 186 + 60 = 246, inside the
    // group frame, which ends at 7 + 246 = 253.
    constexpr int boxHeight = 14;
    constexpr int labelHeight = 8;
    constexpr int leftBox = 72;
    constexpr int rightLabel = 140;
    constexpr int rightBox = 186;
    constexpr DWORD readOnly = ES_AUTOHSCROLL | ES_READONLY;
    CDialogTemplate t;
    t.caption = T(Text::Title);
    t.cx = 260;
    t.cy = 246;
    // The input boxes stand in the same order as in m_focusList; keep the two in step when adding
    // or moving one.
    t.items = {
        dlg::GroupBox(T(Text::SpecsGroup), IDC_SPECS_GROUP, 7, 7, 246, 120),
        dlg::LText(T(Text::FinalSize), IDC_FINAL_SIZE_LABEL, 15, 21, 230, labelHeight),
        dlg::LText(T(Text::Width), IDC_WIDTH_LABEL, 25, 36, 44, labelHeight),
        dlg::EditText(IDC_FINISHED_WIDTH, leftBox, 34, boxWidth, boxHeight, ES_AUTOHSCROLL),
        dlg::LText(T(Text::Length), IDC_LENGTH_LABEL, rightLabel, 36, 44, labelHeight),
        dlg::EditText(IDC_FINISHED_LENGTH, rightBox, 34, boxWidth, boxHeight, ES_AUTOHSCROLL),
        dlg::LText(T(Text::PanelQuantity), IDC_QUANTITY_LABEL, 15, 56, 165, labelHeight),
        dlg::EditText(IDC_QUANTITY, rightBox, 54, boxWidth, boxHeight, ES_AUTOHSCROLL | ES_NUMBER),
        dlg::LText(T(Text::Trim), IDC_TRIM_LABEL, 15, 74, 230, labelHeight),
        dlg::LText(T(Text::Width), IDC_TRIM_WIDTH_LABEL, 25, 89, 44, labelHeight),
        dlg::EditText(IDC_WIDTH_TRIM, leftBox, 87, boxWidth, boxHeight, ES_AUTOHSCROLL),
        dlg::LText(T(Text::Length), IDC_TRIM_LENGTH_LABEL, rightLabel, 89, 44, labelHeight),
        dlg::EditText(IDC_LENGTH_TRIM, rightBox, 87, boxWidth, boxHeight, ES_AUTOHSCROLL),
        dlg::LText(T(Text::MaxWidth), IDC_MAX_WIDTH_LABEL, 15, 109, 165, labelHeight),
        dlg::EditText(IDC_MAX_PIECE_WIDTH, rightBox, 107, boxWidth, boxHeight, ES_AUTOHSCROLL),
        dlg::GroupBox(T(Text::ResultsGroup), IDC_RESULTS_GROUP, 7, 133, 246, 66),
        dlg::LText(T(Text::NumPieces), IDC_PIECES_LABEL, 15, 148, 165, labelHeight),
        dlg::EditText(IDC_PIECES, rightBox, 146, boxWidth, boxHeight, readOnly),
        dlg::LText(T(Text::WidthPerPiece), IDC_PIECE_WIDTH_LABEL, 15, 165, 165, labelHeight),
        dlg::EditText(IDC_PIECE_WIDTH, rightBox, 163, boxWidth, boxHeight, readOnly),
        dlg::LText(T(Text::LengthPerPiece), IDC_PIECE_LENGTH_LABEL, 15, 182, 165, labelHeight),
        dlg::EditText(IDC_PIECE_LENGTH, rightBox, 180, boxWidth, boxHeight, readOnly),
        dlg::LText(L"", IDC_MESSAGE, 7, 204, 246, 16),
        dlg::DefPushButton(T(Text::Calculate), IDOK, 95, 225, 50, boxHeight),
        dlg::PushButton(T(Text::Cancel), IDCANCEL, 149, 225, 50, boxHeight),
        dlg::PushButton(T(Text::Help), IDHELP, 203, 225, 50, boxHeight),
    };
    return t;
}

CString GluedUpPanelDlg::GetCheckMessage(int checkResult)
{
    // The default also takes in results that are no error, so the answer means something only for
    // a refused spec, which is when SetState asks.
    switch (checkResult)
    {
    case GluedUpPanelSpec::NoMaxPieceWidth:
        return T(Text::ErrMaxWidth);
    case GluedUpPanelSpec::RatioTooLarge:
        return T(Text::ErrRatio);
    case GluedUpPanelSpec::QuantityTooLarge:
        return T(Text::ErrPanelQty);
    default:
        return T(Text::ErrPanelDims);
    }
}

// A spec that is already valid opens with its results shown, so the first OK accepts it without
// calculating again.
GluedUpPanelDlg::GluedUpPanelDlg(const GluedUpPanelSpec& spec, CWnd* pParentWnd)
    : CDialog(EnsureTemplate(), pParentWnd), m_spec(spec), m_state(spec.IsValid() ? Calculated : ToCalculate)
{
    // Each handler keeps its own copy of id, because it runs long after the loop variable is gone.
    for (int id : InputIds)
        MapControl(EN_CHANGE, static_cast<UINT>(id), [this, id] { OnInputChanged(static_cast<UINT>(id)); });
    MapMessage(CDimensionEdit::WM_DIMENSION_TAB, [this](WPARAM w, LPARAM l) { return OnDimensionTab(w, l); });
}

void GluedUpPanelDlg::SetTexts()
{
    // The registered template holds the captions fetched when it was first made, so they are
    // fetched again for each dialog. The OK button is not in the table because SetState picks its
    // caption by state.
    SetWindowText(T(Text::Title));
    const std::pair<int, int> texts[] = {
        {IDC_SPECS_GROUP, Text::SpecsGroup},
        {IDC_FINAL_SIZE_LABEL, Text::FinalSize},
        {IDC_WIDTH_LABEL, Text::Width},
        {IDC_LENGTH_LABEL, Text::Length},
        {IDC_QUANTITY_LABEL, Text::PanelQuantity},
        {IDC_TRIM_LABEL, Text::Trim},
        {IDC_TRIM_WIDTH_LABEL, Text::Width},
        {IDC_TRIM_LENGTH_LABEL, Text::Length},
        {IDC_MAX_WIDTH_LABEL, Text::MaxWidth},
        {IDC_RESULTS_GROUP, Text::ResultsGroup},
        {IDC_PIECES_LABEL, Text::NumPieces},
        {IDC_PIECE_WIDTH_LABEL, Text::WidthPerPiece},
        {IDC_PIECE_LENGTH_LABEL, Text::LengthPerPiece},
        {IDCANCEL, Text::Cancel},
        {IDHELP, Text::Help},
    };
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, T(text));
}

BOOL GluedUpPanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Filling the boxes raises change notices while m_shownTexts is still empty. Unmuted, a box
    // receiving "24" would differ from the remembered empty text, and a dialog opened on valid
    // results would fall back to ToCalculate.
    m_updating = true;
    m_finishedWidth.SubclassDlgItem(IDC_FINISHED_WIDTH, this);
    m_finishedLength.SubclassDlgItem(IDC_FINISHED_LENGTH, this);
    m_widthTrim.SubclassDlgItem(IDC_WIDTH_TRIM, this);
    m_lengthTrim.SubclassDlgItem(IDC_LENGTH_TRIM, this);
    m_maxPieceWidth.SubclassDlgItem(IDC_MAX_PIECE_WIDTH, this);
    m_message.SubclassDlgItem(IDC_MESSAGE, this);
    m_message.SetTextColor(MessageColor);
    SetTexts();
    // No help file comes with the program yet.
    if (CWnd* help = GetDlgItem(IDHELP))
        help->EnableWindow(FALSE);

    // The two finished sizes and the piece width are held between zero and this limit; the trims
    // are given no limits here.
    const CDimension largest = CDimension::FromInches(MaxPanelInches);
    for (CDimensionEdit* box : {&m_finishedWidth, &m_finishedLength, &m_maxPieceWidth})
        box->Init(CDimension::Zero, largest, false);
    m_finishedWidth.SetValue(m_spec.GetFinishedWidth());
    m_finishedLength.SetValue(m_spec.GetFinishedLength());
    m_widthTrim.SetValue(m_spec.GetWidthTrim());
    m_lengthTrim.SetValue(m_spec.GetLengthTrim());
    m_maxPieceWidth.SetValue(m_spec.GetMaxPieceWidth());
    CString quantity;
    quantity.Format(L"%d", m_spec.GetQuantity());
    SetDlgItemText(IDC_QUANTITY, quantity);
    // Cancel stands at both ends, so Tab from the last box and Shift+Tab from the first both lead
    // to it.
    m_focusList = {IDCANCEL,       IDC_FINISHED_WIDTH, IDC_FINISHED_LENGTH, IDC_QUANTITY,
                   IDC_WIDTH_TRIM, IDC_LENGTH_TRIM,    IDC_MAX_PIECE_WIDTH, IDCANCEL};
    m_updating = false;
    // SetState raises and clears m_updating itself, without nesting, so it has to come after the
    // muted stretch: called inside, it would end the muting early.
    SetState(m_state);
    return TRUE;
}

void GluedUpPanelDlg::SetState(State state)
{
    m_updating = true;
    m_state = state;
    CWnd* ok = GetDlgItem(IDOK);
    if (ok)
    {
        ok->SetWindowText(T(state == Calculated ? Text::Done : Text::Calculate));
        // After a refusal OK stays disabled until an input changes; OnInputChanged then moves to
        // ToCalculate, which enables it again.
        ok->EnableWindow(state != Refused);
    }
    // The texts stay empty in the other two states, which wipes old results so that they never
    // stand beside inputs they do not belong to.
    CString pieces;
    CString width;
    CString length;
    if (state == Calculated)
    {
        pieces.Format(L"%d", m_spec.GetPiecesPerPanel());
        width = m_spec.GetPieceWidth().Format();
        length = m_spec.GetPieceLength().Format();
    }
    SetDlgItemText(IDC_PIECES, pieces);
    SetDlgItemText(IDC_PIECE_WIDTH, width);
    SetDlgItemText(IDC_PIECE_LENGTH, length);
    if (state == Refused)
    {
        // m_spec still holds the refused inputs, so checking it again yields the reason.
        m_message.SetWindowText(GetCheckMessage(m_spec.Check()));
        m_message.ShowWindow(SW_SHOW);
        // OK may hold the focus and has just been disabled, which would leave the keyboard without
        // a target.
        m_finishedWidth.SetFocus();
    }
    else
        m_message.ShowWindow(SW_HIDE);
    m_updating = false;
    // Taken after the controls are written, so that the remembered texts are the ones now on
    // screen and OnInputChanged compares against them.
    RememberShownTexts();
}

void GluedUpPanelDlg::RememberShownTexts()
{
    for (int id : InputIds)
    {
        CString text;
        GetDlgItemText(id, text);
        m_shownTexts[id] = text;
    }
}

void GluedUpPanelDlg::OnInputChanged(UINT id)
{
    // In ToCalculate there are no results to withdraw, so further typing needs no work.
    if (m_updating || m_state == ToCalculate)
        return;
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    // Typing 25 over a calculated 24 withdraws the results at the first differing text. Typing 24
    // back does not restore them, because the state is then ToCalculate and the user has to
    // calculate again.
    if (text != m_shownTexts[static_cast<int>(id)])
        SetState(ToCalculate);
}

void GluedUpPanelDlg::ReadInputs()
{
    // Muted in case a box rewrites its text while being read; the SetState call that follows in
    // OnOK remembers the texts as they then stand.
    m_updating = true;
    m_spec.SetFinishedWidth(m_finishedWidth.GetValue());
    m_spec.SetFinishedLength(m_finishedLength.GetValue());
    m_spec.SetWidthTrim(m_widthTrim.GetValue());
    m_spec.SetLengthTrim(m_lengthTrim.GetValue());
    m_spec.SetMaxPieceWidth(m_maxPieceWidth.GetValue());
    CString quantity;
    GetDlgItemText(IDC_QUANTITY, quantity);
    m_spec.SetQuantity(ReadQuantity(quantity));
    m_updating = false;
}

void GluedUpPanelDlg::OnOK()
{
    // The boxes are not read again here: a changed text would already have left Calculated, so
    // m_spec matches what is shown. Preferences are saved on this accepting path only.
    if (m_state == Calculated)
    {
        SavePanelPrefs(m_spec);
        EndDialog(IDOK);
        return;
    }
    ReadInputs();
    m_spec.Calculate();
    // EndDialog is not called on this path, so the dialog stays open and the user sees the results
    // before a second OK accepts them.
    SetState(m_spec.IsValid() ? Calculated : Refused);
}

LRESULT GluedUpPanelDlg::OnDimensionTab(WPARAM wParam, LPARAM lParam)
{
    CWnd* from = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    if (!from)
        return 0;
    // Cancel is in the list twice, and the search finds the first entry.
    const auto at = std::find(m_focusList.begin(), m_focusList.end(), from->GetDlgCtrlID());
    if (at == m_focusList.end())
        return 0;
    const bool backwards = lParam != 0;
    // Keeps the step below inside the list. From the length box, forwards leads to the quantity;
    // from the width trim, backwards leads to the quantity too.
    if (backwards ? at == m_focusList.begin() : at + 1 == m_focusList.end())
        return 0;
    if (CWnd* to = GetDlgItem(backwards ? *(at - 1) : *(at + 1)))
        to->SetFocus();
    return 0;
}
