// Hand editing of the kitchen's diagrams by drag and drop, the way the window drives it: after
// every drag, turn, drop and undo each diagram still keeps the rules of guillotine cutting.
#include "tests/common/LayoutChecker.h"
#include "tests/layouts/KitchenFixture.h"

#include "commands/CmdHistory.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramQueries.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "diagrams/SnapToKerfMgr.h"
#include "diagrams/StockSpec.h"
#include "layouts/CdcDriver.h"
#include "layouts/IManualEditHost.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/ManualEditMgr.h"
#include "materials/CSawSetupEx.h"
#include "materials/IOptimizableSize.h"

// Qt last: its keywords clash with the task library's names.
#include "platform/ui/QtGdi.h"
#include "tests/common/UiTestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <sstream>

namespace
{
constexpr int WindowWidth = 1000;
constexpr int WindowHeight = 760;
// Where the take-off list and the thumbnails lie on the screen, beside the diagram window.
const CRect TakeOffArea(0, 800, 1000, 900);
const CRect ThumbnailsArea(1100, 0, 1250, 760);
constexpr unsigned Left = ManualEditMgr::LeftButton;

// The controller as the edit manager sees it, with the diagram window at the screen's origin.
class Host : public IManualEditHost
{
public:
    std::shared_ptr<DisplayDiagram> GetCurrentDiagram() const override { return current; }
    DrawnPart GetSelectedPart() const override { return selected; }
    bool IsPartGrabbed() const override { return grabbed; }
    bool DiagramWindowContains(const POINT& p) const override
    {
        return CRect(0, 0, WindowWidth, WindowHeight).PtInRect(p);
    }
    bool TakeOffListContains(const POINT& p) const override { return TakeOffArea.PtInRect(p); }
    bool ThumbnailsContain(const POINT& p) const override { return ThumbnailsArea.PtInRect(p); }
    std::pair<std::shared_ptr<DisplayDiagram>, int> GetThumbnailAt(const POINT& p) const override
    {
        if (!ThumbnailsArea.PtInRect(p) || !thumbnail)
            return {nullptr, 0};
        return {thumbnail, 1};
    }
    CPoint ScreenToDiagramWindow(const POINT& p) const override { return p; }
    CPoint DiagramWindowToScreen(const POINT& p) const override { return p; }
    CPoint GetCursorPosition() const override { return cursor; }
    bool PrepareForManualEdit(const DrawnPart&) override
    {
        if (current->GetCurrentGeoStyle() != Diagram::Manual)
            GetCmdHistory().Execute(
                std::make_shared<PrepareForManualEditingCmd>(current->GetStack(), current->GetCopyIndex()));
        else if (!current->IsStackPinned())
            GetCmdHistory().Execute(
                std::make_shared<PinDiagramCmd>(current->GetStack(), current->GetCopyIndex()));
        return true;
    }
    void SelectPart(const DrawnPart& part, int) override { selected = part; }
    void SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int) override
    {
        current = diagram;
        thumbnail = nullptr;
        editor->Reset();
        Paint();
    }
    void SetTakeOffMode(int mode) override { takeOffMode = mode; }
    CMilledPart* GetSelectedUnplacedPart() const override { return unplaced ? unplaced : selected.GetPart(); }
    void BeginUnplacedPartDrag() override
    {
        grabbed = true;
        editor->BeginUnplacedDrag();
    }
    void OnCaptureLost() override { grabbed = false; }
    void CaptureMouse() override {}
    void RedrawDiagram() override {}
    void InvalidateDiagram() override {}
    void UpdateDiagramNow() override {}
    void SetStatusText(const CString& text) override { status = text; }
    void SetCursor(int id) override { cursorId = id; }
    void ShowMessage(const CString& text) override { messages.push_back(text); }

    // An interactive paint: the parts' screen rectangles and the editor's mapping.
    void Paint()
    {
        QImage image(WindowWidth, WindowHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        CDC dc;
        pkui::AttachPainter(dc, &painter, &image);
        auto driver = std::make_shared<CDCScreenDriver>(&dc);
        MainDiagramPainter diagramPainter(driver);
        diagramPainter.Paint(current, CRect(0, 0, WindowWidth, WindowHeight), 0, 1, 1, 0, false);
        editor->SetMapping(diagramPainter.GetGeometry(), diagramPainter.GetConverter(),
                           diagramPainter.GetInnerRect().TopLeft());
        geometry = diagramPainter.GetGeometry();
        converter = diagramPainter.GetConverter();
        dc.Detach();
        painter.end();
    }
    // A move by so much of the diagram's own length, on the screen.
    CPoint ScreenDelta(const POINT& engineDelta) const
    {
        return converter->ToDevice(geometry->MapVector(engineDelta));
    }

    ManualEditMgr* editor = nullptr;
    std::shared_ptr<DisplayDiagram> current;
    std::shared_ptr<DisplayDiagram> thumbnail;
    DrawnPart selected;
    bool grabbed = false;
    CMilledPart* unplaced = nullptr;
    CPoint cursor;
    int takeOffMode = 0;
    CString status;
    int cursorId = 0;
    std::vector<CString> messages;
    std::shared_ptr<PartGeometryTranslator> geometry;
    std::shared_ptr<ScaledUnitsConverter> converter;
};

}

class HandEdits : public Kitchen
{
protected:
    void SetUp() override
    {
        Kitchen::SetUp();
        diagrams = Diagrams();
        ASSERT_GE(diagrams.size(), 2u);
        host.editor = &editor;
        Show(diagrams[0]);
    }
    void Show(const std::shared_ptr<DisplayDiagram>& diagram)
    {
        host.current = diagram;
        host.Paint();
    }

    // An engine offset that takes the part to free stock where it may lie, turned or not.
    std::optional<CPoint> FreeOffset(const DrawnPart& part, bool turned, bool onDiagram = true)
    {
        const auto& d = *host.current;
        const CRect usable = DiagramQueries::UsableRect(d);
        const int step = CDimension::FromInches(1.0).GetFixedValue();
        const CRect& r = part.GetRect();
        const int w = turned ? r.Height() : r.Width();
        const int h = turned ? r.Width() : r.Height();
        for (int y = usable.top; y + h <= usable.bottom; y += step)
            for (int x = usable.left; x + w <= usable.right; x += step)
            {
                DrawnPart candidate(part.GetPart(), CRect(x, y, x + w, y + h), part.IsRotated() != turned);
                if (std::abs(x - r.left) > 4 * step &&
                    DiagramQueries::CanPlace(onDiagram ? part : DrawnPart(), candidate, d))
                    return CPoint(x - r.left, y - r.top);
            }
        return std::nullopt;
    }

    // Makes the shown diagram editable by hand, as the controller does before a drag starts, and
    // paints it again so that its parts have their screen rectangles.
    DrawnPart::Ptr Prepared(int index)
    {
        host.PrepareForManualEdit(*PartOf(index));
        host.Paint();
        return PartOf(index);
    }
    // Presses on the part and drags it to the screen point, through the manager's own moves.
    void Drag(const DrawnPart::Ptr& part, const CPoint& to, unsigned flags = 0)
    {
        const CPoint start = part->GetScreenRect().CenterPoint();
        host.selected = *part;
        host.grabbed = true;
        editor.BeginPartDrag(part, start, start);
        for (int i = 1; i <= 4; ++i)
        {
            host.cursor = CPoint(start.x + (to.x - start.x) * i / 4, start.y + (to.y - start.y) * i / 4);
            editor.OnMouseMove(Left | flags, host.cursor);
        }
    }
    // Drags the unplaced part in from the take-off list to the screen point.
    void DragIn(CMilledPart* part, const CPoint& to)
    {
        host.unplaced = part;
        host.grabbed = true;
        editor.BeginUnplacedDrag();
        host.cursor = TakeOffArea.CenterPoint();
        editor.OnMouseMove(Left, host.cursor);
        host.cursor = CPoint(WindowWidth / 2, WindowHeight / 2);
        editor.OnMouseMove(Left, host.cursor);
        host.cursor = CPoint(to.x, to.y - 1);
        editor.OnMouseMove(Left, host.cursor);
        host.cursor = to;
        editor.OnMouseMove(Left, host.cursor);
    }
    // Where the cursor goes for an unplaced part to come in at the engine offset from the origin.
    CPoint EnteringPoint(CMilledPart* part, const CPoint& engineOffset)
    {
        const auto entering = DrawnPart::FromPart(part);
        CRect screen = host.converter->ToDevice(host.geometry->MapRect(entering->GetRect()));
        screen.OffsetRect(editor.GetSnapMgr()->GetOrigin().x, editor.GetSnapMgr()->GetOrigin().y);
        const CPoint delta = host.ScreenDelta(engineOffset);
        return CPoint(screen.CenterPoint().x + delta.x, screen.CenterPoint().y + delta.y);
    }
    DrawnPart::Ptr PartOf(int index)
    {
        return host.current->GetCurrentDrawnParts().at(static_cast<size_t>(index));
    }
    size_t Entries() const { return GetCmdHistory().GetEntries().size(); }

    ManualEditMgr editor{&host};
    Host host;
    std::vector<std::shared_ptr<DisplayDiagram>> diagrams;
};

// A part moved to free stock, turned or not, is one command, and undo puts it back.
TEST_F(HandEdits, MovesToFreeStockAreOneCommandEachAndUndoPutsThemBack)
{
    for (bool turned : {false, true})
    {
        SCOPED_TRACE(turned ? "turned" : "upright");
        auto part = Prepared(0);
        const std::string before = Describe(diagrams);
        const auto offset = FreeOffset(*part, turned);
        ASSERT_TRUE(offset.has_value());
        // A part turns about where it was grabbed, its centre: the new corner lies half the
        // difference of its sides away.
        CPoint engine = *offset;
        if (turned)
        {
            const CRect& r = part->GetRect();
            engine.x += (r.Height() - r.Width()) / 2;
            engine.y += (r.Width() - r.Height()) / 2;
        }
        const CPoint delta = host.ScreenDelta(engine);
        const CPoint start = part->GetScreenRect().CenterPoint();
        Drag(part, CPoint(start.x + delta.x, start.y + delta.y), turned ? ManualEditMgr::CtrlKey : 0);
        EXPECT_TRUE(editor.IsDropValid());
        editor.OnDrop();
        EXPECT_EQ(editor.GetDragState(), std::make_pair(0, 0));
        ExpectSound("after the move");
        EXPECT_NE(Describe(diagrams), before);
        // One step of the history takes it back.
        GetCmdHistory().Undo();
        ExpectSound("after the undo");
        EXPECT_EQ(Describe(diagrams), before);
    }
}

// Drops onto another part or off the stock are refused: the part slides back, nothing changes.
TEST_F(HandEdits, RefusedDropsChangeNothing)
{
    auto part = Prepared(0);
    auto other = PartOf(1);
    const std::string before = Describe(diagrams);
    const size_t entries = Entries();
    const CPoint start = part->GetScreenRect().CenterPoint();
    struct Case
    {
        const char* name;
        CPoint to;
    };
    const Case cases[] = {{"onto another part", other->GetScreenRect().CenterPoint()},
                          {"off the stock", CPoint(WindowWidth - 2, start.y)},
                          {"back where it was", start}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Drag(part, c.to);
        editor.OnDrop();
        EXPECT_EQ(Describe(diagrams), before);
        EXPECT_EQ(Entries(), entries);
        ExpectSound(c.name);
    }
}

// A copy dropped on the take-off list leaves the diagram. Dragged back in, it may not land on
// its twin lying at the origin, only on free stock.
TEST_F(HandEdits, RemovedCopyComesBackOnlyToFreeStock)
{
    auto second = Prepared(1);
    CMilledPart* milled = second->GetPart();
    ASSERT_EQ(PartOf(0)->GetPart(), milled) << "the first two parts are two copies of one part";
    ASSERT_EQ(PartOf(0)->GetRect().TopLeft(), CPoint(0, 0));
    Drag(second, TakeOffArea.CenterPoint());
    editor.OnDrop();
    ExpectSound("after the removal");
    ASSERT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 1);
    host.Paint();
    const std::string removed = Describe(diagrams);

    DragIn(milled, EnteringPoint(milled, CPoint(0, 0)));
    EXPECT_EQ(editor.GetDragState(), std::make_pair(2, 1));
    EXPECT_FALSE(editor.IsDropValid()) << "on top of its twin";
    editor.OnDrop();
    EXPECT_EQ(Describe(diagrams), removed);
    EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 1);

    const auto offset = FreeOffset(*DrawnPart::FromPart(milled), false, false);
    ASSERT_TRUE(offset.has_value());
    DragIn(milled, EnteringPoint(milled, *offset));
    EXPECT_TRUE(editor.IsDropValid());
    editor.OnDrop();
    ExpectSound("after the copy came back");
    EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0);
}

// A part whose copies are all placed cannot be dragged in as an unplaced part.
TEST_F(HandEdits, NoDragOfAPartWithoutUnplacedCopies)
{
    CMilledPart* milled = PartOf(0)->GetPart();
    ASSERT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0);
    host.unplaced = milled;
    editor.BeginUnplacedDrag();
    EXPECT_EQ(editor.GetDragState(), std::make_pair(0, 0));
}

// Carried over the thumbnail of another diagram, a part moves there in one command when dropped
// on that diagram; a drag that ends anywhere else leaves both diagrams as they were.
TEST_F(HandEdits, CarryingAPartToAnotherDiagram)
{
    struct Case
    {
        const char* name;
        bool dropOnDiagram;
    };
    for (const Case c :
         {Case{"cancelled over the take-off list", false}, Case{"dropped on the diagram", true}})
    {
        SCOPED_TRACE(c.name);
        Show(diagrams[4]);
        auto part = Prepared(11);
        CMilledPart* milled = part->GetPart();
        const std::string before = Describe(diagrams);
        const size_t entries = Entries();
        host.thumbnail = diagrams[0];
        Drag(part, ThumbnailsArea.CenterPoint());
        ASSERT_EQ(host.current, diagrams[0]);
        EXPECT_TRUE(editor.IsCarrying());
        EXPECT_EQ(host.takeOffMode, IManualEditHost::UnplacedPartsMode);
        EXPECT_EQ(editor.GetDragState().first, ManualEditMgr::PlacingPart);
        EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0) << "still on its own diagram while carried";
        if (!c.dropOnDiagram)
        {
            host.cursor = TakeOffArea.CenterPoint();
            editor.OnMouseMove(Left, host.cursor);
            editor.OnDrop();
            EXPECT_EQ(Describe(diagrams), before);
            EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0);
            ExpectSound(c.name);
            continue;
        }
        const auto offset = FreeOffset(*DrawnPart::FromPart(milled), false, false);
        ASSERT_TRUE(offset.has_value());
        const CPoint to = EnteringPoint(milled, *offset);
        host.cursor = CPoint(to.x, to.y - 1);
        editor.OnMouseMove(Left, host.cursor);
        host.cursor = to;
        editor.OnMouseMove(Left, host.cursor);
        EXPECT_TRUE(editor.IsDropValid());
        editor.OnDrop();
        ExpectSound("after the carry");
        EXPECT_NE(Describe(diagrams), before);
        EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0);
        const size_t carried = Entries();
        GetCmdHistory().Undo();
        ExpectSound("after its undo");
        EXPECT_EQ(MilledPartFacts::GetUnplacedCopies(milled), 0);
        EXPECT_GE(carried, entries + 1);
    }
}
