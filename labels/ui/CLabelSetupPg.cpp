/*
 * Edits the measures of a label sheet: label size, counts, margins and gaps. FillEdits shows the
 * settings as text, OnKillActive checks that text when the page is left, and OnOK stores it.
 * Restoring the defaults is the exception, as it changes the settings at once and then refills the
 * edits. ReadLength and ReadCount serve both the check and the storing, so the two agree on what
 * is readable.
 */
#include "labels/ui/CLabelSetupPg.h"

#include "foundation/CDimension.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "labels/ui/LabelSheetPicture.h"
#include "platform/core/Prompt.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtWnd.h"

#include <QLabel>
#include <QPixmap>

#include <cwchar>

namespace
{
using P = CLabelSetupPg;
constexpr int EditHeight = 14;
constexpr int RowPitch = 20;
// The limit for each direction, not for the whole sheet. It also keeps the parsed long small
// enough for the cast to int.
constexpr long MaxLabelCount = 10000;

// The standard sheet of 30 address labels.
constexpr double AveryWidth = 2.625;
constexpr double AveryHeight = 1.0;
constexpr int AveryAcross = 3;
constexpr int AveryDown = 10;
// Across, 0.1875 + 3 x 2.625 + 2 x 0.125 = 8.3125 inches, and the same margin on the right makes
// 8.5.
constexpr double AverySideMargin = 0.1875;
// Down, 0.5 + 10 x 1.0 = 10.5 inches, and the same margin at the foot makes 11.
constexpr double AveryTopMargin = 0.5;
constexpr double AveryHorizontalGap = 0.125;
constexpr double AveryVerticalGap = 0.0;

constexpr wchar_t NotALengthText[] = L"Please enter a length.";
constexpr wchar_t NotACountText[] = L"Please enter a whole number of labels, 1 or more.";

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(260, 214);
    // The order here is the order on the page from top to bottom and, as the items are added in
    // turn, the tab order too.
    const int rows[][2] = {{P::WidthLabel, P::WidthEdit},
                           {P::HeightLabel, P::HeightEdit},
                           {P::AcrossLabel, P::AcrossEdit},
                           {P::DownLabel, P::DownEdit},
                           {P::SideMarginLabel, P::SideMarginEdit},
                           {P::TopMarginLabel, P::TopMarginEdit},
                           {P::HorizontalGapLabel, P::HorizontalGapEdit},
                           {P::VerticalGapLabel, P::VerticalGapEdit}};
    int y = 8;
    for (const auto& row : rows)
    {
        // The label sits 3 units lower than its edit, which centres its 8 units in the edit's 14.
        t.items.push_back(dlg::LText(L"", row[0], 7, y + 3, 80, 8));
        t.items.push_back(dlg::EditText(row[1], 90, y, 60, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP));
        y += RowPitch;
    }
    // After eight rows y is 8 + 8 x 20 = 168, so the button is at 172. Another row would push it
    // down by 20.
    t.items.push_back(dlg::PushButton(L"", P::RestoreDefaults, 7, y + 4, 143, 14, WS_TABSTOP));
    t.items.push_back(dlg::LText(L"", P::Picture, 160, 8, 93, 150, SS_CENTERIMAGE));
    return t;
}

constexpr int LengthEdits[] = {P::WidthEdit,     P::HeightEdit,        P::SideMarginEdit,
                               P::TopMarginEdit, P::HorizontalGapEdit, P::VerticalGapEdit};
constexpr int CountEdits[] = {P::AcrossEdit, P::DownEdit};

// Leaves the output untouched when the text is no valid length or overflows. Zero is accepted
// here; a caller that needs a positive length must test for it.
bool ReadLength(const CString& text, double& inches)
{
    const CDimension length = CDimension::Parse(text, true, false);
    if (!length.IsValid() || length.IsOverflow())
        return false;
    inches = length.GetInches();
    return true;
}

// Accepts a whole number from 1 to MaxLabelCount with blanks around it, and leaves the output
// untouched otherwise.
bool ReadCount(const CString& text, int& count)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    const long value = std::wcstol(trimmed.GetString(), &end, 10);
    // The number must reach the end of the text: "12" passes, while "12x" and "2.5" stop early and
    // fail. Too many digits make wcstol return the largest or smallest long, which the range test
    // turns down.
    if (*end != L'\0' || value < 1 || value > MaxLabelCount)
        return false;
    count = static_cast<int>(value);
    return true;
}

CString LengthText(double inches)
{
    return CDimension::FromInches(inches).Format();
}
} // namespace

CLabelSetupPg::CLabelSetupPg(LabelSettings& settings) : CPropertyPage(MakeTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(RestoreDefaults, [this] { OnRestoreDefaults(); });
}

BOOL CLabelSetupPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const std::pair<int, int> captions[] = {{WidthLabel, 4383},
                                            {HeightLabel, 4381},
                                            {AcrossLabel, 4367},
                                            {DownLabel, 4371},
                                            {RestoreDefaults, 4387}};
    for (const auto& [control, text] : captions)
        if (CWnd* label = GetDlgItem(control))
            SetWindowTextFromResource(*label, text);
    // These captions join a letter to the resource text, so they cannot go through the loop above,
    // which sets a resource text alone.
    const std::pair<int, std::pair<const wchar_t*, int>> lettered[] = {
        {SideMarginLabel, {L"A: ", 4395}},
        {TopMarginLabel, {L"B: ", 4397}},
        {HorizontalGapLabel, {L"C: ", 4379}},
        {VerticalGapLabel, {L"D: ", 4398}},
    };
    for (const auto& [control, caption] : lettered)
        SetDlgItemText(control, CString(caption.first) + GetResourceText(caption.second));
    // The picture is drawn once, at the size the label has now. If the widget is not a QLabel, the
    // page does without it.
    if (auto* picture = qobject_cast<QLabel*>(pkui::GetWidget(GetDlgItem(Picture))))
        picture->setPixmap(DrawLabelSheetPicture(picture->size()));
    FillEdits();
    return TRUE;
}

// Replaces whatever is in the edits, including entries not yet stored.
void CLabelSetupPg::FillEdits()
{
    SetDlgItemText(WidthEdit, LengthText(m_settings.labelWidth));
    SetDlgItemText(HeightEdit, LengthText(m_settings.labelHeight));
    CString count;
    count.Format(L"%d", m_settings.numberAcross);
    SetDlgItemText(AcrossEdit, count);
    count.Format(L"%d", m_settings.numberDown);
    SetDlgItemText(DownEdit, count);
    SetDlgItemText(SideMarginEdit, LengthText(m_settings.sideMargin));
    SetDlgItemText(TopMarginEdit, LengthText(m_settings.topMargin));
    SetDlgItemText(HorizontalGapEdit, LengthText(m_settings.horizontalGap));
    SetDlgItemText(VerticalGapEdit, LengthText(m_settings.verticalGap));
}

void CLabelSetupPg::OnRestoreDefaults()
{
    m_settings.labelWidth = AveryWidth;
    m_settings.labelHeight = AveryHeight;
    m_settings.numberAcross = AveryAcross;
    m_settings.numberDown = AveryDown;
    m_settings.sideMargin = AverySideMargin;
    m_settings.topMargin = AveryTopMargin;
    m_settings.horizontalGap = AveryHorizontalGap;
    m_settings.verticalGap = AveryVerticalGap;
    // Without this the edits would keep their old texts, and OnOK would write those over the
    // defaults just set.
    FillEdits();
}

// Returns the id of the first edit that cannot be read, or 0 when all can, so 0 must not become an
// edit's id. The kind is set only on a find: 0 for a length, 1 for a count. Lengths are checked
// before counts, so a bad length is reported first even if a count above it is bad too.
int CLabelSetupPg::FindUnreadableEntry(int& kind) const
{
    CString text;
    for (const int edit : LengthEdits)
    {
        GetDlgItemText(edit, text);
        double inches = 0;
        if (!ReadLength(text, inches))
        {
            kind = 0;
            return edit;
        }
    }
    for (const int edit : CountEdits)
    {
        GetDlgItemText(edit, text);
        int count = 0;
        if (!ReadCount(text, count))
        {
            kind = 1;
            return edit;
        }
    }
    return 0;
}

BOOL CLabelSetupPg::OnKillActive()
{
    int kind = 0;
    if (const int edit = FindUnreadableEntry(kind))
    {
        AfxMessageBox(kind == 0 ? NotALengthText : NotACountText, MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(edit))
            control->SetFocus();
        // FALSE keeps this page active, so the user stays with the focus on the entry to correct.
        // One entry is reported at a time.
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CLabelSetupPg::OnOK()
{
    CString text;
    double inches = 0;
    // A label has a size: a zero width or height keeps the one it had.
    GetDlgItemText(WidthEdit, text);
    // When reading fails, inches still holds an earlier value; the order of the two tests keeps
    // that value from being used.
    if (ReadLength(text, inches) && inches > 0)
        m_settings.labelWidth = inches;
    GetDlgItemText(HeightEdit, text);
    if (ReadLength(text, inches) && inches > 0)
        m_settings.labelHeight = inches;
    int count = 0;
    GetDlgItemText(AcrossEdit, text);
    // An unreadable count leaves the setting as it was.
    if (ReadCount(text, count))
        m_settings.numberAcross = count;
    GetDlgItemText(DownEdit, text);
    if (ReadCount(text, count))
        m_settings.numberDown = count;
    // Margins and gaps may be zero, as the default vertical gap is, so the loop has no test for a
    // positive value. The pointers lead into the settings, so each readable entry is stored
    // directly.
    const std::pair<int, double*> gaps[] = {{SideMarginEdit, &m_settings.sideMargin},
                                            {TopMarginEdit, &m_settings.topMargin},
                                            {HorizontalGapEdit, &m_settings.horizontalGap},
                                            {VerticalGapEdit, &m_settings.verticalGap}};
    for (const auto& [edit, field] : gaps)
    {
        GetDlgItemText(edit, text);
        if (ReadLength(text, inches))
            *field = inches;
    }
    // The base class runs last, when the settings already hold the new values.
    CPropertyPage::OnOK();
}
