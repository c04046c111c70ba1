/*
 * Builds a dialog in memory, shows one radio button per way out of a materials conflict, and
 * returns the code of the one picked. MakeTemplate lays out a pool of hidden radio buttons;
 * OnInitDialog hands them out through Offer, which records each code with its button in m_offered.
 * OnOK reads that list back to turn the checked button into m_choice, so the list must match what
 * is on screen.
 */
#include "materials_sync/ui/ConflictResolutionDlg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/core/DialogIds.h"
#include "platform/ui/DialogTemplate.h"

#include <iterator>

namespace
{
constexpr int CaptionText = 318;
constexpr int PromptText = 359;
constexpr int UnpinText = 360;
constexpr int CheckOutText = 361;
constexpr int WorkOfflineText = 362;
constexpr int LockText = 363;
constexpr int KeepLockedText = 364;
constexpr int CloseText = 365;
constexpr int CancelLoadingText = 366;
constexpr int IntroText = 367;
constexpr int MissingText = 368;
constexpr int PinnedText = 369;
constexpr int HelpText = 4543;
constexpr int OkText = 4549;
constexpr LPCTSTR Break = L"\n\n";

constexpr int RadioX = 14;
constexpr int RadioTop = 86;
constexpr int RadioStep = 14;
constexpr int Width = 340;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = Width;
    t.cy = 184;
    t.items = {
        dlg::LText(L"", ConflictResolutionDlg::DescriptionId, 7, 7, Width - 14, 60),
        dlg::LText(L"", ConflictResolutionDlg::PromptId, 7, 72, Width - 14, 8),
    };
    // The five buttons land at y = 86, 100, 114, 128 and 142; the last ends at 152, clear of the
    // push buttons at 163.
    int y = RadioTop;
    bool first = true;
    for (const int id : ConflictResolutionDlg::RadioPool)
    {
        // WS_GROUP on the first radio alone makes the pool one group, where checking one clears
        // the others; the Help button's WS_GROUP ends it.
        DialogItem radio = dlg::AutoRadioButton(L"", id, RadioX, y, Width - RadioX - 7, 10,
                                                first ? WS_GROUP | WS_TABSTOP : 0);
        radio.style &= ~WS_VISIBLE;
        t.items.push_back(radio);
        y += RadioStep;
        first = false;
    }
    t.items.push_back(dlg::PushButton(L"", IDHELP, 7, 163, 50, 14, WS_GROUP));
    t.items.push_back(dlg::DefPushButton(L"", IDOK, Width - 57, 163, 50, 14));
    return t;
}
}

ConflictResolutionDlg::ConflictResolutionDlg(const ConflictResolutionOptions& options, CWnd* parent)
    : CDialogEx(MakeTemplate(), parent), m_options(options)
{
    m_nIDTemplate = TemplateId;
    m_nIDHelp = TemplateId;
}

BOOL ConflictResolutionDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(IDHELP, GetResourceText(HelpText));
    SetDlgItemText(IDOK, GetResourceText(OkText));
    SetDlgItemText(PromptId, GetResourceText(PromptText));

    // Intro, missing-items text and pinned text become paragraphs parted by blank lines; the last
    // two appear only when their flag is set.
    CString description = GetResourceText(IntroText) + Break;
    if (m_options.hasMissingItems)
        description += GetResourceText(MissingText) + Break;
    if (m_options.hasPinnedConflicts)
        description += GetResourceText(PinnedText);
    SetDlgItemText(DescriptionId, description);

    // The pool starts hidden; each offered choice shows the button it takes.
    for (const int id : RadioPool)
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    // Offer picks a button by the size of this list, so it must start empty.
    m_offered.clear();
    // The order of these offers sets both the order on screen and the default, since the first one
    // offered gets checked. With only un-pin and check-out enabled, they take buttons 434 and
    // 32269, and working offline takes 435.
    if (m_options.offerLock)
        Offer(ConflictChoice::Lock, m_options.keepLocked ? KeepLockedText : LockText);
    if (m_options.offerClose)
        Offer(ConflictChoice::Close, m_options.loadingComponent ? CancelLoadingText : CloseText);
    if (m_options.offerUnpin)
        Offer(ConflictChoice::Unpin, UnpinText);
    if (m_options.offerCheckOut)
        Offer(ConflictChoice::CheckOut, CheckOutText);
    // Offered without a condition, so m_offered has an entry and front() below is valid.
    Offer(ConflictChoice::WorkOffline, WorkOfflineText);
    CheckDlgButton(m_offered.front().second, BST_CHECKED);
    return TRUE;
}

void ConflictResolutionDlg::Offer(int code, int textId)
{
    // Five choices fit the pool of five; a sixth would be dropped here unless RadioPool grows too.
    if (m_offered.size() >= std::size(RadioPool))
        return;
    const int radio = RadioPool[m_offered.size()];
    m_offered.emplace_back(code, radio);
    if (CWnd* button = GetDlgItem(radio))
    {
        button->SetWindowText(GetResourceText(textId));
        button->ShowWindow(SW_SHOW);
    }
}

void ConflictResolutionDlg::OnOK()
{
    // The choice is stored before the base call ends the dialog. If no button is checked, m_choice
    // keeps its initial CheckOut.
    for (const auto& [code, radio] : m_offered)
        if (IsDlgButtonChecked(radio) == BST_CHECKED)
        {
            m_choice = code;
            break;
        }
    CDialogEx::OnOK();
}

int RunConflictResolutionDlg(const ConflictResolutionOptions& options, CWnd* parent)
{
    ConflictResolutionDlg dialog(options, parent);
    // The result can be ignored: OnCancel does nothing, and the choice is read from the dialog
    // object, which outlives its window.
    dialog.DoModal();
    return dialog.GetChoice();
}
