/*
 * Runs a hand drag as a small state machine: the drag mode and the place of the mouse together
 * select an action, and that action decides the cursor, what a move does and what the drop does.
 * BeginPartDrag or BeginUnplacedDrag opens the drag, HandleMove follows it, and OnDrop ends it
 * with a command, a slide back or no change. The snap manager works out where the part lies
 * meanwhile. Running a command can reset the drag, so methods take what they still need into
 * locals first.
 */
#include "layouts/ManualEditMgr.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramQueries.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/ManualEditCommands.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "diagrams/SnapToKerfMgr.h"
#include "foundation/ResourceText.h"
#include "layouts/IManualEditHost.h"
#include "layouts/LayoutPrefs.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
// What a gesture does, by drag mode (rows) and where the mouse is (columns).
constexpr int ActionTable[3][4] = {{0, 0, 0, 0}, {1, 1, 2, 5}, {3, 3, 4, 6}};
}

ManualEditMgr::ManualEditMgr(IManualEditHost* host) : m_host(host), m_snap(std::make_shared<SnapToKerfMgr>())
{
}

ManualEditMgr::~ManualEditMgr() = default;

// The mapping is kept here as well as in the snap manager, because EnterDiagram needs it to place
// a part that has not been painted yet. Until it is set, an unplaced part cannot enter the
// diagram.
void ManualEditMgr::SetMapping(std::shared_ptr<PartGeometryTranslator> geometry,
                               std::shared_ptr<ScaledUnitsConverter> converter, const POINT& origin)
{
    m_geometry = geometry;
    m_converter = converter;
    m_origin = origin;
    m_snap->Init(std::move(geometry), std::move(converter), origin);
}

int ManualEditMgr::GetActionCode() const
{
    // Guards the table index. Inside the range the row is the mode and the column the location:
    // MovingPart over the take-off list is row 1, column 2, which gives 2, RemoveAction;
    // PlacingPart there gives 4, CancelAction.
    if (m_mode < NoDrag || m_mode > PlacingPart || m_location < Elsewhere || m_location > OverThumbnails)
        return NoAction;
    return ActionTable[m_mode][m_location];
}

void ManualEditMgr::SetStatusMessage(int textId)
{
    m_host->SetStatusText(GetResourceText(textId));
}

void ManualEditMgr::ClearStatus()
{
    m_host->SetStatusText(CString());
}

// MainDiagramViewMgr passes the same press point twice, as screen coordinates in startPoint and as
// window coordinates in grabPoint. A call while another drag is still open starts nothing and ends
// the old drag.
void ManualEditMgr::BeginPartDrag(const DrawnPart::Ptr& part, const POINT& startPoint, const POINT& grabPoint)
{
    const auto diagram = m_host->GetCurrentDiagram();
    if (m_mode != NoDrag || !diagram || !part)
    {
        m_host->RedrawDiagram();
        Reset();
        return;
    }
    m_flags = 0;
    m_dragged = part;
    m_mode = MovingPart;
    m_location = OverDiagram;
    SetStatusMessage(MoveStatusText);
    m_snap->BeginDrag(*diagram, part, startPoint, grabPoint);
}

void ManualEditMgr::BeginUnplacedDrag()
{
    if (m_mode != NoDrag)
    {
        m_host->InvalidateDiagram();
        Reset();
        return;
    }
    // A carried part takes precedence over the selected one. It skips the count of unplaced
    // copies, since its copy still lies on the diagram it came from.
    CMilledPart* part = m_carried ? m_carried->part->GetPart() : m_host->GetSelectedUnplacedPart();
    // A part with every copy placed has nothing to drop: no drag, so no empty diagram either.
    if (!part || (!m_carried && MilledPartFacts::GetUnplacedCopies(part) <= 0))
        return;
    m_mode = PlacingPart;
    // Starting off the diagram makes the first move onto it a change of location, which is what
    // sends HandleMove into EnterDiagram.
    m_location = OverTakeOffList;
    m_dragged = DrawnPart::FromPart(part);
    m_host->CaptureMouse();
    m_host->SetCursor(DragCursor);
    SetStatusMessage(UnplacedStatusText);
}

// Takes screen coordinates. The tests run in order, so where areas overlap the diagram window wins
// over the take-off list, and that over the thumbnails.
int ManualEditMgr::FindLocation(const POINT& point) const
{
    if (m_host->DiagramWindowContains(point))
        return OverDiagram;
    if (m_host->TakeOffListContains(point))
        return OverTakeOffList;
    if (m_host->ThumbnailsContain(point))
        return OverThumbnails;
    return Elsewhere;
}

void ManualEditMgr::UpdateCursor()
{
    if (m_refused)
    {
        m_host->SetCursor(NoDropCursor);
        return;
    }
    switch (GetActionCode())
    {
    case RemoveAction:
    case CancelAction:
    case MoveOverThumbnail:
    case PlaceOverThumbnail:
        m_host->SetCursor(DragCursor);
        break;
    default:
        m_host->SetCursor(ArrowCursor);
        break;
    }
}

void ManualEditMgr::OnMouseMove(unsigned flags, const POINT& point)
{
    if ((flags & LeftButton) == 0 || m_mode == NoDrag)
        return;
    HandleMove(flags, point);
}

// Works in two steps: a change of location is handled once, then the action of the current
// location on each call. Key handlers call it directly to replay a move at the cursor.
void ManualEditMgr::HandleMove(unsigned flags, const POINT& screenPoint)
{
    CPoint point(screenPoint);
    const int location = FindLocation(point);
    if (location != m_location)
    {
        m_location = location;
        const int code = GetActionCode();
        if (m_mode == PlacingPart && location == OverDiagram)
            EnterDiagram();
        else if (code == RemoveAction || code == CancelAction || code == MoveOverThumbnail ||
                 code == PlaceOverThumbnail)
        {
            // Off the diagram there is no position to snap to, so the snap state goes and the
            // diagram is painted without it.
            m_snap->Reset();
            m_host->RedrawDiagram();
        }
        UpdateCursor();
    }
    switch (GetActionCode())
    {
    case MoveAction:
    case PlaceAction:
        // The table also gives MoveAction and PlaceAction when the mouse is Elsewhere, and there
        // the part keeps its last position.
        if (m_location != OverDiagram)
            break;
        if ((flags & ShiftKey) && m_mode == MovingPart)
        {
            const CPoint start = m_snap->GetStart();
            // Shift drops the smaller of the two distances. From a start of (100, 100) the mouse
            // at (103, 140) gives 3 against 40, so x goes back to 100 and the part moves straight
            // down; on a tie it moves sideways.
            if (std::abs(point.x - start.x) < std::abs(point.y - start.y))
                point.x = start.x;
            else
                point.y = start.y;
        }
        m_snap->OnMouseMove(flags, point);
        m_host->InvalidateDiagram();
        // Remembered so that OnKeyDown and OnKeyUp can tell whether a modifier really changed.
        m_flags = flags;
        break;
    case MoveOverThumbnail:
    case PlaceOverThumbnail:
        OverThumbnail(point);
        break;
    default:
        break;
    }
}

// Turns a drag from outside into one on the diagram: makes the diagram editable, gives the part a
// screen rectangle, selects it and starts snapping.
void ManualEditMgr::EnterDiagram()
{
    const auto diagram = m_host->GetCurrentDiagram();
    if (!diagram || !m_dragged || !m_geometry || !m_converter)
        return;
    auto part = DrawnPart::FromPart(m_dragged->GetPart());
    // Preparing runs commands (the pin of the diagram), whose update resets the drag: a part
    // carried off another diagram must outlive it, or the drop would only add a part with no
    // copy left to place.
    auto carried = std::move(m_carried);
    if (!m_host->PrepareForManualEdit(*part))
        return;
    m_carried = std::move(carried);
    m_host->SelectPart(*part, IManualEditHost::FromDiagram);
    // The mode and location are set again because the update during preparation may have reset
    // both.
    m_mode = PlacingPart;
    m_location = OverDiagram;
    m_flags = 0;
    const auto current = m_host->GetCurrentDiagram();
    // An unplaced part has no painted rectangle, so it is worked out here: diagram units through
    // the mapping to device units, then shifted by the diagram's origin in the window.
    CRect screen = m_converter->ToDevice(m_geometry->MapRect(part->GetRect()));
    screen.OffsetRect(m_origin.x, m_origin.y);
    part->SetScreenRect(screen);
    m_dragged = part;
    // The part comes in with its centre under the mouse.
    const CPoint centre = screen.CenterPoint();
    m_snap->BeginDrag(*current, part, m_host->DiagramWindowToScreen(centre), centre);
}

void ManualEditMgr::OverThumbnail(const POINT& point)
{
    m_refused = false;
    const auto target = m_host->GetThumbnailAt(point);
    const auto current = m_host->GetCurrentDiagram();
    // Over no thumbnail, or over that of the diagram already shown, there is nowhere to carry the
    // part, so the drag just goes on.
    if (!target.first || (current && target.first->IsSameCopy(*current)))
    {
        UpdateCursor();
        return;
    }
    // With the preference off, only a diagram that is already manual accepts the part; the refusal
    // is kept for the message at the drop.
    if (!LayoutPrefs::GetBool(PrefId::LayoutsEnableAutoManualEdit, true) &&
        target.first->GetCurrentGeoStyle() != Diagram::Manual)
    {
        m_refused = true;
        m_host->SetCursor(NoDropCursor);
        return;
    }
    std::unique_ptr<Carried> carried;
    // Notes the stack, copy and part needed to remove it later. Nothing is taken off its diagram
    // yet.
    if (m_mode == MovingPart && current && m_dragged)
    {
        carried = std::make_unique<Carried>();
        carried->stack = current->GetStack();
        carried->copyIndex = current->GetCopyIndex();
        carried->part = m_dragged;
        m_host->SelectPart(DrawnPart(m_dragged->GetPart(), CRect(), false), IManualEditHost::FromDiagram);
        m_host->SetTakeOffMode(IManualEditHost::UnplacedPartsMode);
    }
    else if (m_carried)
        carried = std::move(m_carried);
    // Showing the other diagram ends this drag; the part goes on as a drag onto that diagram.
    Reset();
    m_host->SelectDiagram(target.first, target.second);
    m_carried = std::move(carried);
    m_host->BeginUnplacedPartDrag();
}

// Makes Ctrl and Shift act at once, without waiting for the mouse to move. Auto-repeat of a held
// key leaves the flags equal and so causes no further move.
void ManualEditMgr::OnKeyDown(unsigned key)
{
    if (GetActionCode() != MoveAction)
        return;
    const unsigned before = m_flags;
    if (key == VirtualControl)
        m_flags |= CtrlKey;
    else if (key == VirtualShift)
        m_flags |= ShiftKey;
    if (m_flags != before)
        HandleMove(m_flags | LeftButton, m_host->GetCursorPosition());
}

void ManualEditMgr::OnKeyUp(unsigned key)
{
    if (m_location != OverDiagram)
        return;
    // Comes before the MoveAction test, so the key works for a part being placed as well as for
    // one being moved.
    if (key == CancelKerfsKey)
    {
        m_snap->EndDrag();
        HandleMove(m_flags | LeftButton, m_host->GetCursorPosition());
    }
    if (GetActionCode() != MoveAction)
        return;
    const unsigned before = m_flags;
    if (key == VirtualControl)
        m_flags &= ~CtrlKey;
    else if (key == VirtualShift)
        m_flags &= ~ShiftKey;
    if (m_flags != before)
        HandleMove(m_flags | LeftButton, m_host->GetCursorPosition());
}

// A part turned on the spot counts as moved even though its position equals the start.
bool ManualEditMgr::HasMoved() const
{
    const CPoint position = m_snap->GetDevicePosition();
    const CPoint start = m_snap->GetStart();
    return !(position.x == start.x && position.y == start.y) || m_snap->IsTurned();
}

// Checks the position the snap manager would drop the part at, not the raw mouse position. False
// when there is no diagram, no dragged part or no such position.
bool ManualEditMgr::IsDropValid() const
{
    const auto diagram = m_host->GetCurrentDiagram();
    if (!diagram || !m_dragged)
        return false;
    const auto candidate = m_snap->MakeDroppedPart();
    if (!candidate)
        return false;
    // A part coming from outside is on the diagram nowhere yet: an equal copy already there (a
    // new part lies at the origin, unturned) is in its way like any other part.
    if (m_mode == PlacingPart)
        return DiagramQueries::CanPlace(DrawnPart(), *candidate, *diagram);
    return DiagramQueries::CanPlace(*m_dragged, *candidate, *diagram);
}

bool ManualEditMgr::IsDragShown() const
{
    if (m_returning)
        return true;
    if (m_location == OverDiagram)
        return m_host->IsPartGrabbed() || m_mode == PlacingPart;
    return m_location == Elsewhere && m_mode == MovingPart &&
           !m_host->GetSelectedPart().GetRect().IsRectEmpty();
}

DrawnPart::Ptr ManualEditMgr::GetDraggedPart() const
{
    if (m_returning && m_dragged)
    {
        // Shifts a clone, so that the dragged part keeps the rectangle it is sliding back to.
        auto copy = m_dragged->Clone();
        CRect screen = copy->GetScreenRect();
        screen.OffsetRect(m_animated.x, m_animated.y);
        copy->SetScreenRect(screen);
        return copy;
    }
    if (m_location == OverDiagram)
        if (auto current = m_snap->MakeDroppedPart())
            return current;
    return m_dragged;
}

// Plays the return on the calling thread, ten steps of 16 ms or about 160 ms, and must run before
// Reset, while the snap manager still knows the offset.
void ManualEditMgr::SlideBack()
{
    const CPoint offset = m_snap->GetDeviceOffset();
    const CPoint step(offset.x / SlideSteps, offset.y / SlideSteps);
    m_returning = true;
    for (int i = 1; i <= SlideSteps; ++i)
    {
        const auto began = std::chrono::steady_clock::now();
        // Division cuts off the remainder, so the last step is set to zero outright. An offset of
        // 57 has a step of 5: it shrinks to 52, 47 and so on to 12, and then to 0 where plain
        // subtraction would leave 7.
        m_animated = i == SlideSteps ? CPoint() : CPoint(offset.x - i * step.x, offset.y - i * step.y);
        m_host->InvalidateDiagram();
        m_host->UpdateDiagramNow();
        // Waits from the start of the step, so painting time is part of the 16 ms: after 6 ms of
        // painting it sleeps 10.
        std::this_thread::sleep_until(began + std::chrono::milliseconds(SlideStepMilliseconds));
    }
    m_returning = false;
    m_host->RedrawDiagram();
}

void ManualEditMgr::DropMove()
{
    const auto diagram = m_host->GetCurrentDiagram();
    if (diagram && HasMoved() && IsDropValid())
    {
        // Both parts are fetched and the drag is closed before the command runs, since its update
        // may paint or reset this object.
        const auto moved = m_dragged;
        const auto placed = m_snap->MakeDroppedPart();
        m_mode = NoDrag;
        m_location = Elsewhere;
        GetCmdHistory().Execute(
            std::make_shared<PartMoveCmd>(diagram->GetStack(), diagram->GetCopyIndex(), moved, placed));
        m_snap->Reset();
        ClearStatus();
        return;
    }
    SlideBack();
    Reset();
}

void ManualEditMgr::DropPlace()
{
    m_host->SetCursor(ArrowCursor);
    const auto diagram = m_host->GetCurrentDiagram();
    // Also false for a drop Elsewhere, which the table calls PlaceAction too; such a drop ends
    // without a command.
    const bool valid = diagram && m_location == OverDiagram && m_snap->GetKerfCollection() && IsDropValid();
    const auto placed = valid ? m_snap->MakeDroppedPart() : nullptr;
    m_mode = NoDrag;
    m_location = Elsewhere;
    if (placed)
    {
        if (m_carried)
        {
            // Off its own diagram and onto this one: one step of the history.
            const auto scope = GetCmdHistory().BeginUndoableScope(
                GetResourceText(UnplacedPartDragToDiagramCmd::DescriptionText));
            // The removal comes first, because it frees the copy that the second command then
            // places.
            GetCmdHistory().Execute(
                std::make_shared<PartRemoveCmd>(m_carried->stack, m_carried->copyIndex, m_carried->part));
            GetCmdHistory().Execute(std::make_shared<UnplacedPartDragToDiagramCmd>(
                diagram->GetStack(), diagram->GetCopyIndex(), placed));
        }
        else
            GetCmdHistory().Execute(std::make_shared<UnplacedPartDragToDiagramCmd>(
                diagram->GetStack(), diagram->GetCopyIndex(), placed));
    }
    m_carried.reset();
    m_snap->Reset();
    ClearStatus();
    m_host->RedrawDiagram();
}

void ManualEditMgr::OnDrop()
{
    int code = GetActionCode();
    if (m_mode == MovingPart && m_location == Elsewhere)
        code = MoveAction;
    switch (code)
    {
    case MoveAction:
        DropMove();
        break;
    case RemoveAction:
    {
        const auto diagram = m_host->GetCurrentDiagram();
        // The part is held in a local and the drag ended before the command changes the diagram.
        const auto removed = m_dragged;
        Reset();
        m_host->SetCursor(ArrowCursor);
        if (diagram && removed)
            GetCmdHistory().Execute(
                std::make_shared<PartRemoveCmd>(diagram->GetStack(), diagram->GetCopyIndex(), removed));
        break;
    }
    case PlaceAction:
        DropPlace();
        break;
    case CancelAction:
        m_host->SetCursor(ArrowCursor);
        Reset();
        m_host->RedrawDiagram();
        break;
    case MoveOverThumbnail:
    case PlaceOverThumbnail:
    {
        // Read before Reset, which clears the flag and would make each refusal show the other
        // message.
        const bool refused = m_refused;
        m_host->SetCursor(ArrowCursor);
        Reset();
        m_host->RedrawDiagram();
        m_host->ShowMessage(GetResourceText(refused ? RefusedText : DragToDiagramText));
        break;
    }
    default:
        Reset();
        break;
    }
    m_host->OnCaptureLost();
}

// Ends a drag without changing the diagram, and may be called when there is none. It discards the
// carried part, so a caller that still needs it moves it out first. m_dragged stays set, but
// IsDragShown no longer reports a drag.
void ManualEditMgr::Reset()
{
    ClearStatus();
    m_mode = NoDrag;
    m_location = Elsewhere;
    m_refused = false;
    m_returning = false;
    m_carried.reset();
    m_snap->Reset();
}
