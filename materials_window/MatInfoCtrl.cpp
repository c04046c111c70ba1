/*
 * Builds the panel's child controls and stands between them and the manager. The constructor ties
 * control ids to manager calls, Create makes the window and its controls, and Show makes it
 * visible. User actions go out through those handlers, and the manager answers through the
 * setters, so the controls hold only what is displayed. m_suppress keeps direction clicks from
 * being reported while the direction buttons are being handled or set.
 */
#include "materials_window/MatInfoCtrl.h"

#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "help/HelpWindow.h"
#include "materials_window/MatInfoMgr.h"
#include "platform/core/Prompt.h"
#include "ui_resources/ButtonFace.h"
#include "ui_resources/UIControlBuilder.h"
#include "ui_resources/UIResources.h"

namespace
{
namespace Text
{
constexpr int Help = 154;
constexpr int MaterialInfo = 5167;
constexpr int HasGrain = 5166;
constexpr int LongerHorizontal = 5165;
constexpr int ForceRotation = 173;
constexpr int SawSetup = 4514;
constexpr int Kerf = 4512;
constexpr int Padding = 4515;
constexpr int FirstCut = 4511;
constexpr int DoesntMatter = 4513;
constexpr int WithGrain = 4516;
constexpr int AgainstGrain = 4510;
constexpr int LayoutStyle = 207;
// The manual is not installed.
constexpr int NoManual = 4239;
} // namespace Text

// The radio buttons stand 20 pixels apart.
constexpr int DirectionStep = 20;
} // namespace

// Enter is used up here and does not reach the edit control; other keys, and Enter while no
// callback is set, go on to CEdit.
void MatInfoCtrl::LengthBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && m_onEnter)
    {
        m_onEnter();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Handlers are registered by control id, so this can run before Create has made any control. They
// hold a reference to the manager, which must therefore outlive the window.
MatInfoCtrl::MatInfoCtrl(MatInfoMgr& manager) : m_manager(manager)
{
    ON_BN_CLICKED(HasGrainId, [this] { m_manager.OnHasGrain(); });
    ON_BN_CLICKED(LongerHorizontalId, [this] { m_manager.OnLongerDimensionHorizontal(); });
    ON_BN_CLICKED(ForceRotationId, [this] { m_manager.OnForceRotation(); });
    ON_BN_CLICKED(HelpId, [] {
        if (HelpWindow* help = HelpWindow::Instance())
            help->ShowPage(QStringLiteral("materials"));
        else
            AfxMessageBox(GetResourceText(Text::NoManual), MB_OK);
    });
    // The id is the first radio button's id plus the direction, 6216 to 6218 for 0 to 2. The
    // direction is captured by value because the loop variable is gone when the click comes.
    for (int direction = 0; direction < DirectionCount; ++direction)
    {
        const auto clicked = [this, direction] { OnDirectionClicked(direction); };
        ON_BN_CLICKED(FirstDirectionId + direction, clicked);
    }
    ON_EN_CHANGE(KerfId, [this] { m_manager.OnKerfChanged(); });
    ON_EN_CHANGE(PaddingId, [this] { m_manager.OnPaddingChanged(); });
    ON_EN_SETFOCUS(KerfId, [this] { m_manager.OnLengthBoxFocused(); });
    ON_EN_SETFOCUS(PaddingId, [this] { m_manager.OnLengthBoxFocused(); });
    // Leaving a box after Enter commits it a second time. That is harmless, because the manager
    // clears its changed flag on the first commit and returns early on the next.
    ON_EN_KILLFOCUS(KerfId, [this] { m_manager.CommitKerf(); });
    ON_EN_KILLFOCUS(PaddingId, [this] { m_manager.CommitPadding(); });
    ON_CBN_SELCHANGE(StyleListId, [this] { OnStyleSelected(); });
    m_kerf.m_onEnter = [this] { m_manager.CommitKerf(); };
    m_padding.m_onEnter = [this] { m_manager.CommitPadding(); };
}

// The window goes while the control members still exist; they are destroyed after this body and
// before the CWnd base.
MatInfoCtrl::~MatInfoCtrl()
{
    DestroyWindow();
}

// Only the rectangle's left and top count, as the size is always Width by Height. It fails without
// a parent that has a window, and leaves no half-built window behind when a control cannot be
// made.
bool MatInfoCtrl::Create(const CRect& rect, CWnd* parent, int id)
{
    if (!parent || !parent->GetSafeHwnd())
        return false;
    const CRect place(rect.left, rect.top, rect.left + Width, rect.top + Height);
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, place, parent,
                  static_cast<UINT>(id)))
        return false;
    // A null insert-after window without SWP_NOZORDER means the top of the sibling order, so this
    // call only raises the panel.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UseButtonFaceBackground(*this);
    SetFont(&UIResources::Instance()->GetGuiFont());
    if (CreateControls())
        return true;
    DestroyWindow();
    return false;
}

// The && chain stops at the first control that fails, and the result tells Create to destroy the
// window. Coordinates are relative to the panel and must stay within its 386 by 172 pixels.
bool MatInfoCtrl::CreateControls()
{
    UIControlBuilder builder(this);
    const int directionTexts[DirectionCount] = {Text::DoesntMatter, Text::WithGrain, Text::AgainstGrain};
    bool made =
        builder.AddPushButton(m_help, Text::Help, CRect(0, 0, 200, 24), HelpId) &&
        builder.AddGroupBox(m_grainGroup, Text::MaterialInfo, CRect(0, 29, 200, 145), GrainGroupId) &&
        builder.AddCheckBox(m_hasGrain, Text::HasGrain, CRect(6, 49, 194, 68), HasGrainId) &&
        builder.AddCheckBox(m_longerHorizontal, Text::LongerHorizontal, CRect(6, 68, 194, 103),
                            LongerHorizontalId) &&
        builder.AddCheckBox(m_forceRotation, Text::ForceRotation, CRect(6, 103, 194, 138), ForceRotationId) &&
        builder.AddGroupBox(m_sawGroup, Text::SawSetup, CRect(206, 0, 386, 145), SawGroupId) &&
        builder.AddLabel(m_kerfLabel, Text::Kerf, CRect(212, 15, 303, 34), KerfLabelId) &&
        builder.AddEdit(m_kerf, CRect(307, 15, 380, 34), KerfId) &&
        builder.AddLabel(m_paddingLabel, Text::Padding, CRect(212, 36, 303, 55), PaddingLabelId) &&
        builder.AddEdit(m_padding, CRect(307, 36, 380, 55), PaddingId) &&
        builder.AddLabel(m_firstCutLabel, Text::FirstCut, CRect(212, 61, 380, 79), FirstCutLabelId);
    for (int i = 0; made && i < DirectionCount; ++i)
    {
        // The tops are 81, 101 and 121. The last button ends at 139, inside the saw group that
        // ends at 145.
        const int top = 81 + DirectionStep * i;
        made = builder.AddRadioButton(m_directions[i], directionTexts[i], CRect(222, top, 380, top + 18),
                                      FirstDirectionId + i);
    }
    return made && builder.AddLabel(m_styleLabel, Text::LayoutStyle, CRect(0, 150, 180, 172), StyleLabelId) &&
           builder.AddDropList(m_styles, CRect(184, 150, 386, 172), StyleListId);
}

// The manager may set the buttons again while it handles the click. A click reported during that
// time is dropped instead of starting a second edit.
void MatInfoCtrl::OnDirectionClicked(int direction)
{
    if (m_suppress)
        return;
    m_suppress = true;
    m_manager.OnFirstCutDirection(direction);
    m_suppress = false;
}

void MatInfoCtrl::OnStyleSelected()
{
    // The index is negative when nothing is selected. The style number comes from the item data,
    // so it does not depend on the position in the list.
    const int index = m_styles.GetCurSel();
    if (index >= 0)
        m_manager.OnLayoutStyleSelected(static_cast<int>(m_styles.GetItemData(index)));
}

void MatInfoCtrl::AddLayoutStyle(const CString& text, int style)
{
    // AddString returns a negative value on failure, and then there is no item to carry the style
    // number.
    const int index = m_styles.AddString(text);
    if (index >= 0)
        m_styles.SetItemData(index, static_cast<DWORD_PTR>(style));
}
bool MatInfoCtrl::IsGrainSectionEnabled() const
{
    // The group box stands for the whole section, since EnableGrainSection switches it together
    // with the three check boxes.
    return m_grainGroup.IsWindowEnabled();
}
bool MatInfoCtrl::GetHasGrain() const
{
    return m_hasGrain.GetCheck() == BST_CHECKED;
}
bool MatInfoCtrl::GetLongerDimensionHorizontal() const
{
    return m_longerHorizontal.GetCheck() == BST_CHECKED;
}
bool MatInfoCtrl::GetForceRotation() const
{
    return m_forceRotation.GetCheck() == BST_CHECKED;
}
CString MatInfoCtrl::GetKerfText() const
{
    CString text;
    m_kerf.GetWindowText(text);
    return text;
}
CString MatInfoCtrl::GetPaddingText() const
{
    CString text;
    m_padding.GetWindowText(text);
    return text;
}
void MatInfoCtrl::Show()
{
    ShowWindow(SW_SHOW);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
// This also switches the force-rotation box, so a caller that wants that box disabled on its own
// must call EnableForceRotation afterwards.
void MatInfoCtrl::EnableGrainSection(bool enable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_grainGroup), static_cast<CWnd*>(&m_hasGrain),
                          static_cast<CWnd*>(&m_longerHorizontal), static_cast<CWnd*>(&m_forceRotation)})
        control->EnableWindow(enable);
}
void MatInfoCtrl::EnableSawSection(bool enable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_sawGroup), static_cast<CWnd*>(&m_kerfLabel),
                          static_cast<CWnd*>(&m_kerf), static_cast<CWnd*>(&m_paddingLabel),
                          static_cast<CWnd*>(&m_padding), static_cast<CWnd*>(&m_firstCutLabel),
                          static_cast<CWnd*>(&m_styleLabel), static_cast<CWnd*>(&m_styles)})
        control->EnableWindow(enable);
    // The radio buttons are an array and are switched apart from the list above; both loops
    // together cover the section.
    for (CButton& direction : m_directions)
        direction.EnableWindow(enable);
}
void MatInfoCtrl::SetHasGrain(bool value)
{
    m_hasGrain.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
}
void MatInfoCtrl::SetLongerDimensionHorizontal(bool value)
{
    m_longerHorizontal.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
}
void MatInfoCtrl::SetForceRotation(bool value)
{
    m_forceRotation.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
}
void MatInfoCtrl::EnableForceRotation(bool enable)
{
    m_forceRotation.EnableWindow(enable);
}
void MatInfoCtrl::SelectLayoutStyle(const CString& text)
{
    // The search starts before the first item and needs the whole text to match. A text that is
    // not in the list leaves the selection as it was.
    const int index = m_styles.FindStringExact(-1, text);
    if (index >= 0)
        m_styles.SetCurSel(index);
}
void MatInfoCtrl::SetKerfText(const CString& text)
{
    SetWindowTextIfChanged(m_kerf, text);
}
void MatInfoCtrl::SetPaddingText(const CString& text)
{
    SetWindowTextIfChanged(m_padding, text);
}
// A direction outside 0 to 2 leaves all three buttons unchecked. The flag is up in case setting a
// check reports a click.
void MatInfoCtrl::SetFirstCutDirection(int direction)
{
    m_suppress = true;
    for (int i = 0; i < DirectionCount; ++i)
        m_directions[i].SetCheck(i == direction ? BST_CHECKED : BST_UNCHECKED);
    m_suppress = false;
}
void MatInfoCtrl::FocusPadding()
{
    m_padding.SetFocus();
    // Selects the whole text, so that typing replaces the old padding.
    m_padding.SetSel(0, -1);
    m_padding.ScrollCaret();
}
// The parameters are top then left, while MoveWindow takes left first.
void MatInfoCtrl::MoveTo(int top, int left)
{
    MoveWindow(left, top, Width, Height, TRUE);
}
