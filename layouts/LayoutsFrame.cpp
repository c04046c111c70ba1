/*
 * Builds the layouts window and passes its events to the controller. The constructor registers the
 * tool bar and menu templates, which OnCreate then needs when CreateFrame makes the window;
 * OnCreate adds the bar, its pictures and a first content. From then on RepositionBars fits the
 * content into the space the bars leave, after a resize or a change of captions. Commands and
 * their states are offered to the controller first and fall through to the base class when it
 * declines them. The content can be replaced or missing, so the forwarding methods test the
 * pointer first.
 */
#include "layouts/LayoutsFrame.h"

#include "foundation/ResourceText.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsContent.h"
#include "layouts/LayoutsIcons.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/TakeOffCtrl.h"
#include "layouts/ThumbnailsZone.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPImageManager.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CMenu.h"

#include <iterator>
#include <mutex>
#include <vector>

namespace
{
// The texts of the style items, in the order of the items.
constexpr int StyleTexts[] = {4429, 4428, 4427, 4426, 4430, 213};
// The short captions of the tool bar buttons, in the order of the buttons.
constexpr int ButtonCaptions[] = {4415, 4414, 13, 4411, 57, 4410, 4417, 59, 5201, 4412, 4416, 4413, 243};

// The templates are shared by the whole process, so a second frame finds them already registered.
void RegisterResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterToolBarTemplate(
            LayoutsFrame::ToolBarId,
            std::vector<UINT>(std::begin(LayoutsCmd::ToolBarButtons), std::end(LayoutsCmd::ToolBarButtons)));
        CMenuTemplate styles;
        MenuTemplateItem popup;
        popup.text = L"Style";
        popup.flags = MF_POPUP;
        // Texts and commands are paired by index and the loop is bounded by the commands, so
        // StyleTexts needs at least as many entries as StyleItems, in the same order.
        for (size_t i = 0; i < std::size(LayoutsCmd::StyleItems); ++i)
            popup.popup.push_back({GetResourceText(StyleTexts[i]), LayoutsCmd::StyleItems[i], MF_STRING, {}});
        styles.push_back(popup);
        RegisterMenuTemplate(LayoutsFrame::StyleMenuId, styles);
    });
}

// Cell i of the strip becomes the picture of commands[i]. Six commands at size 16, for example,
// share one bitmap 96 pixels wide and 16 high.
void SetIcons(CXTPImageManager* images, const std::vector<UINT>& commands, int size)
{
    CBitmap strip;
    PaintLayoutsIconStrip(strip, commands, size);
    images->SetIcons(strip, commands.data(), static_cast<int>(commands.size()), CSize(size, size));
}
} // namespace

LayoutsFrame::LayoutsFrame(LayoutsViewMgr* controller) : m_controller(controller)
{
    RegisterResources();
    // The message arrives through the queue by way of Post, so the rebuild starts after the
    // handler that asked for it has returned.
    MapMessage(LayoutsViewMgr::RebuildMessage, [this](WPARAM, LPARAM) {
        if (m_controller)
            m_controller->RebuildWindow();
        return LRESULT(1);
    });
}

LayoutsFrame::~LayoutsFrame() = default;

// WM_CREATE is sent inside Create, so on success OnCreate has already made the tool bar and the
// content. The style has no WS_VISIBLE: the window stays hidden until ShowFrame.
BOOL LayoutsFrame::CreateFrame(CWnd* parent, const CRect& rect)
{
    if (!Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect, parent, FrameId))
        return FALSE;
    // A null insert-after window without SWP_NOZORDER raises the frame above its siblings; the
    // flags leave its place, size and activation alone.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Returning -1 makes the window's creation fail, and CreateFrame then returns FALSE.
int LayoutsFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CXTPFrameWnd::OnCreate(create) == -1 || !InitCommandBars())
        return -1;
    CXTPCommandBars* bars = GetCommandBars();
    m_toolBar = bars->Add(L"", xtpBarTop);
    if (!m_toolBar || !m_toolBar->LoadToolBar(ToolBarId, FALSE))
        return -1;
    m_toolBar->SetContextMenuPresent(FALSE);
    CXTPControls* controls = m_toolBar->GetControls();
    // Bounded by both counts: a button beyond the thirteenth would keep the caption it was loaded
    // with, and a shorter bar leaves captions unused.
    for (int i = 0; i < controls->GetCount() && i < static_cast<int>(std::size(ButtonCaptions)); ++i)
        controls->GetAt(i)->SetCaption(GetResourceText(ButtonCaptions[i]));
    // With no docking flags the bar stays at the top, where it was added.
    m_toolBar->EnableDocking(0);
    std::vector<UINT> icons(std::begin(LayoutsCmd::ToolBarButtons), std::end(LayoutsCmd::ToolBarButtons));
    // The style items join the large set because SetStyleIcon copies one of their pictures, at
    // this size, onto the Style button.
    icons.insert(icons.end(), std::begin(LayoutsCmd::StyleItems), std::end(LayoutsCmd::StyleItems));
    SetIcons(bars->GetImageManager(), icons, IconSize);
    const std::vector<UINT> menuIcons(std::begin(LayoutsCmd::MenuItems), std::end(LayoutsCmd::MenuItems));
    SetIcons(bars->GetImageManager(), menuIcons, SmallIconSize);
    bars->GetCommandBarsOptions()->bLargeIcons = TRUE;
    bars->GetCommandBarsOptions()->szLargeIcons = CSize(IconSize, IconSize);
    bars->RecalcFrameLayout();
    // The first arrangement is always the wide one; the controller then asks for its own.
    CRect client;
    // This is the full client area, bar included; the RepositionBars call in OnSize later trims
    // the content to what the bar leaves.
    GetClientRect(&client);
    m_content = new LayoutsContent(m_controller, true);
    if (!m_content->Create(this, CRect(0, 0, client.Width(), client.Height())))
        return -1;
    return 0;
}

// Runs for the controls as the bar is loaded. The Style command becomes a button that opens a
// popup; the rest keep the type the base class gives them.
BOOL LayoutsFrame::OnCreateControl(LPCREATECONTROLSTRUCT create)
{
    if (create->nID == LayoutsCmd::Style)
    {
        create->controlType = xtpControlButtonPopup;
        return TRUE;
    }
    return CXTPFrameWnd::OnCreateControl(create);
}

// With reposQuery nothing moves: the call only works out the rectangle left over for the content
// once the bars have their space. The id range 0 to 0xFFFF takes in every child bar.
CRect LayoutsFrame::ContentRect()
{
    CRect free;
    RepositionBars(0, 0xFFFF, LayoutsContent::ContentId, reposQuery, &free);
    return free;
}

// Sizes can arrive before OnCreate has made the content, and a minimised or empty window would
// squeeze the panes to nothing, so both cases stop after the base class.
void LayoutsFrame::OnSize(UINT type, int cx, int cy)
{
    CXTPFrameWnd::OnSize(type, cx, cy);
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_content || !m_content->GetSafeHwnd())
        return;
    RepositionBars(0, 0xFFFF, LayoutsContent::ContentId);
}

// Only the low word, the command id, goes to the controller; the base class still gets both
// parameters whole.
BOOL LayoutsFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_controller && m_controller->OnCommand(LOWORD(wParam)))
        return TRUE;
    return CXTPFrameWnd::OnCommand(wParam, lParam);
}

// The extra pointer is a CCmdUI only for CN_UPDATE_COMMAND_UI, so the code is tested before the
// cast.
BOOL LayoutsFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    if (m_controller && code == CN_UPDATE_COMMAND_UI && extra &&
        m_controller->OnUpdateCommand(id, static_cast<CCmdUI*>(extra)))
        return TRUE;
    return CXTPFrameWnd::OnCmdMsg(id, code, extra, info);
}

// Windows also sends this when the frame gives up the capture itself; m_releasing tells that case
// from a capture taken away, and only the latter is reported.
void LayoutsFrame::OnCaptureChanged(CWnd* wnd)
{
    if (!m_releasing && m_controller)
        m_controller->OnCaptureLost();
    CXTPFrameWnd::OnCaptureChanged(wnd);
}

// The controller is told first because the base class deletes the frame here; no member may be
// touched after that call.
void LayoutsFrame::PostNcDestroy()
{
    if (m_controller)
        m_controller->OnFrameDestroyed();
    CXTPFrameWnd::PostNcDestroy();
}

void LayoutsFrame::ShowFrame(int showCommand)
{
    ShowWindow(showCommand);
}

void LayoutsFrame::MoveFrame(const CRect& rect)
{
    MoveWindow(&rect, TRUE);
}

// IsWindowVisible is also false while a parent is hidden, whatever the frame's own show state.
bool LayoutsFrame::IsVisible() const
{
    return GetSafeHwnd() && IsWindowVisible();
}

void LayoutsFrame::Post(UINT message)
{
    PostMessage(message, 0, 0);
}

void LayoutsFrame::CaptureMouse()
{
    if (GetCapture() != this)
        SetCapture();
}

void LayoutsFrame::ReleaseMouse()
{
    if (GetCapture() != this)
        return;
    // OnCaptureChanged runs inside ReleaseCapture, so the flag must be set around exactly this
    // call.
    m_releasing = true;
    ReleaseCapture();
    m_releasing = false;
}

// The point is in screen coordinates. The frame is the menu's owner, so the chosen command comes
// back through OnCommand.
void LayoutsFrame::TrackMenu(CMenu& menu, const POINT& screenPoint)
{
    GetCommandBars()->TrackPopupMenu(&menu, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, this);
}

// Without a content there are no rows to correct, which counts as no change needed.
bool LayoutsFrame::EnforceRowMinimums()
{
    return !m_content || m_content->EnforceRowMinimums();
}

void LayoutsFrame::EnforceColumnMinimums()
{
    if (m_content)
        m_content->EnforceColumnMinimums();
}

// Captions below the icons change the bar's height but not the frame's size, so no OnSize follows
// and the content has to be fitted again here.
void LayoutsFrame::ShowToolbarLabels(bool show)
{
    if (!m_toolBar)
        return;
    CXTPControls* controls = m_toolBar->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i)
        controls->GetAt(i)->SetStyle(show ? xtpButtonIconAndCaptionBelow : xtpButtonIcon);
    GetCommandBars()->RecalcFrameLayout();
    GetCommandBars()->RedrawCommandBars();
    if (m_content && m_content->GetSafeHwnd())
        RepositionBars(0, 0xFFFF, LayoutsContent::ContentId);
}

void LayoutsFrame::SavePaneSizes()
{
    if (m_content)
        m_content->SavePaneSizes();
}

// Swaps the content for one in the other arrangement, or a fresh one in the same. The panes are
// new objects afterwards, so pointers from the getters must be fetched again. SavePaneSizes is not
// called here; a caller that wants the present sizes kept calls it beforehand.
void LayoutsFrame::RecreateContent(bool wide)
{
    const bool visible = IsVisible();
    if (visible)
        ShowWindow(SW_HIDE);
    // Measured before the old content goes, so the new one is created at its final size.
    const CRect free = ContentRect();
    if (m_content)
    {
        // The content deletes itself with its window.
        m_content->DestroyWindow();
        m_content = nullptr;
    }
    m_content = new LayoutsContent(m_controller, wide);
    if (!m_content->Create(this, free))
    {
        // After a failure the frame carries on without a content, and the pane getters return
        // null.
        m_content->DestroyWindow();
        m_content = nullptr;
    }
    if (visible)
        ShowWindow(SW_SHOW);
}

// The Style button shows the picture of the chosen style item. Command 0 clears the record but
// leaves the last picture on the button.
void LayoutsFrame::SetStyleIcon(UINT command)
{
    m_styleIcon = command;
    if (command != 0)
        GetCommandBars()->GetImageManager()->CopyIcon(command, LayoutsCmd::Style, IconSize);
    GetCommandBars()->RedrawCommandBars();
}

// Like the three getters below, this gives null while there is no content, and after
// RecreateContent it gives the new pane.
std::shared_ptr<InteractiveDiagramWnd> LayoutsFrame::GetDiagramWindow() const
{
    return m_content ? m_content->GetDiagram() : nullptr;
}

std::shared_ptr<ThumbnailsZone> LayoutsFrame::GetThumbnailsZone() const
{
    return m_content ? m_content->GetThumbnails() : nullptr;
}

std::shared_ptr<LayoutsTreeCtrl> LayoutsFrame::GetTreeControl() const
{
    return m_content ? m_content->GetTree() : nullptr;
}

std::shared_ptr<TakeOffCtrl> LayoutsFrame::GetTakeOffControl() const
{
    return m_content ? m_content->GetTakeOff() : nullptr;
}
