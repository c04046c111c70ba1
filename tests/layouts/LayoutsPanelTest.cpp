// The Layouts tab's panel on the kitchen, driven by the mouse the way a user drives it: it shows
// the diagrams of the last optimization, its bar steps through them and turns them, and after
// every drag, turn and drop and every undo each diagram still keeps the rules of cutting.
#include "tests/layouts/KitchenFixture.h"

#include "commands/CmdHistory.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/SnapToKerfMgr.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "shell/ViewType.h"
// Qt last: its keywords clash with the task library's names.
#include "platform/ui/CClipboard.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
const CRect PanelRect(0, 0, 1000, 760);

class LayoutsPanelTest : public Kitchen
{
protected:
    void SetUp() override
    {
        Kitchen::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"main view", WS_VISIBLE, PanelRect, nullptr, 0));
        panel = MakeLayoutsPanel(nullptr, doc.get());
        ASSERT_NE(panel, nullptr);
        panel->Create(&parent, PanelRect);
        views.panel = panel.get();
        panel->Show(SW_SHOW);
        auto* made = dynamic_cast<LayoutsPanel*>(panel.get());
        ASSERT_NE(made, nullptr);
        layouts = made->GetController();
        ASSERT_NE(layouts, nullptr);
        ASSERT_NE(layouts->GetDiagramWnd(), nullptr);
        widget = pkui::GetWidget(layouts->GetDiagramWnd());
        ASSERT_NE(widget, nullptr);
        Repaint();
    }
    void TearDown() override
    {
        views.panel = nullptr;
        panel.reset();
        parent.DestroyWindow();
        Kitchen::TearDown();
    }

    // Paints the window as the screen would and gives back what it shows.
    QImage Repaint()
    {
        layouts->GetDiagramWnd()->Redraw();
        return widget->grab().toImage();
    }

    void Mouse(QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(widget, &event);
    }

    // Presses on the point, moves to the target in steps (Ctrl held when turning) and releases
    // there.
    void DragAndDrop(const QPoint& from, const QPoint& to, bool turn)
    {
        const Qt::KeyboardModifiers modifiers = turn ? Qt::ControlModifier : Qt::NoModifier;
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / 6, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
    }

    DrawnPart::Ptr PartOfShown(size_t index) const
    {
        const auto& parts = layouts->GetCurrentDiagram()->GetCurrentDrawnParts();
        return index < parts.size() ? parts[index] : nullptr;
    }

    void ExpectSound(const std::string& when)
    {
        const auto violations = Check();
        EXPECT_TRUE(violations.empty()) << when << ": " << (violations.empty() ? "" : violations.front());
    }

    // Pins or unpins the shown diagram from the tool bar; false when it already is so.
    bool PinShownDiagram(bool pin)
    {
        if (layouts->GetCurrentDiagram()->IsStackPinned() == pin)
            return false;
        return layouts->OnCommand(LayoutsCmd::Pin);
    }
    CSize WindowSize() const
    {
        CRect client;
        layouts->GetDiagramWnd()->GetClientRect(&client);
        return client.Size();
    }

    CWnd parent;
    std::unique_ptr<IMainPanel> panel;
    LayoutsViewMgr* layouts = nullptr;
    QWidget* widget = nullptr;
};

QRgb At(const QImage& image, const CPoint& point)
{
    return image.pixel(point.x, point.y) & 0xFFFFFF;
}
}

// The maker gives the Layouts tab's panel; the window shows the first diagram of the first target
// with its parts at their painted places, and the bar's spin and turn button act on the shown
// diagram.
TEST_F(LayoutsPanelTest, ShowsTheDiagramsAndStepsThroughThem)
{
    EXPECT_EQ(panel->GetViewType(), ViewType::Layouts);
    ASSERT_NE(layouts->GetResults(), nullptr);
    ASSERT_EQ(layouts->GetDisplayedCopies().size(), layouts->GetResults()->GetDiagramStacks().size());
    ASSERT_GT(layouts->GetDisplayedCopies().size(), 1u);
    ASSERT_EQ(layouts->GetDiagramIndex(), 0);
    const QImage image = Repaint();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_panel.png")));
    const CRect area = layouts->GetDiagramWnd()->GetDiagramArea();
    EXPECT_EQ(area.bottom, WindowSize().cy - InteractiveDiagramWnd::GetBarHeight() - 2);
    const QRgb background = At(image, CPoint(2, 2));
    for (const auto& part : layouts->GetCurrentDiagram()->GetCurrentDrawnParts())
    {
        const CRect& r = part->GetScreenRect();
        ASSERT_FALSE(r.IsRectEmpty());
        EXPECT_TRUE(area.PtInRect(r.TopLeft()) && area.PtInRect(CPoint(r.right - 1, r.bottom - 1)));
        EXPECT_NE(At(image, CPoint(r.left + 1, r.CenterPoint().y)), background)
            << "a part shows inside its rectangle";
    }
    // The bar lies below the diagram in the button colour.
    EXPECT_EQ(At(image, CPoint(WindowSize().cx - 3, WindowSize().cy - 3)),
              GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);

    struct Step
    {
        const char* name;
        int delta;
        int expected;
    };
    for (const Step step : {Step{"next", 1, 1}, Step{"back", -1, 0}, Step{"before the first stays", -1, 0}})
    {
        SCOPED_TRACE(step.name);
        NMUPDOWN notice;
        notice.hdr.hwndFrom = nullptr;
        notice.hdr.idFrom = InteractiveDiagramWnd::SpinId;
        notice.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
        notice.iDelta = step.delta;
        layouts->GetDiagramWnd()->SendMessage(WM_NOTIFY, InteractiveDiagramWnd::SpinId,
                                              reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(layouts->GetDiagramIndex(), step.expected);
    }

    const bool turned = layouts->GetCurrentDiagram()->IsRotated();
    layouts->GetDiagramWnd()->SendMessage(WM_COMMAND, InteractiveDiagramWnd::TurnButtonId, 0);
    EXPECT_NE(layouts->GetCurrentDiagram()->IsRotated(), turned);
    Repaint().save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_panel_turned.png"));
    layouts->GetDiagramWnd()->SendMessage(WM_COMMAND, InteractiveDiagramWnd::TurnButtonId, 0);
    EXPECT_EQ(layouts->GetCurrentDiagram()->IsRotated(), turned);
}

// Drags with the mouse: within the sheet, turned with Ctrl, onto another part, off the window
// and back, off the window for good. Each drop that changes the diagram is one step of the
// history; a refused or cancelled drag changes nothing; the rules hold all along.
TEST_F(LayoutsPanelTest, MouseDragsKeepTheDiagramsSound)
{
    const auto all = Diagrams();
    const std::string original = Describe(all);
    // The sheet on the screen; the first diagram holds its parts in the left half.
    const CRect area = layouts->GetDiagramWnd()->GetPainter()->GetInnerRect();
    struct Case
    {
        const char* name;
        int part;
        // Where the part's centre is dropped: a fraction of the sheet, or onto another part.
        double toX, toY;
        int ontoPart;
        bool turn;
        bool viaOutside;
    };
    const Case cases[] = {
        {"into the free stock at the top right", 0, 0.7, 0.25, -1, false, false},
        {"turned with Ctrl", 1, 0.93, 0.62, -1, true, false},
        {"onto another part", 0, 0, 0, 3, false, false},
        {"off the window and back", 2, 0.2, 0.25, -1, false, true},
        {"off the window for good", 0, 1.3, 0.5, -1, false, false},
    };
    int changes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Repaint();
        const auto part = PartOfShown(c.part);
        ASSERT_NE(part, nullptr);
        const std::string before = Describe(all);
        const CPoint from = part->GetScreenRect().CenterPoint();
        QPoint to(area.left + static_cast<int>(area.Width() * c.toX),
                  area.top + static_cast<int>(area.Height() * c.toY));
        if (c.ontoPart >= 0)
        {
            const CPoint onto = PartOfShown(c.ontoPart)->GetScreenRect().CenterPoint();
            to = QPoint(onto.x, onto.y);
        }
        if (c.viaOutside)
        {
            Mouse(QEvent::MouseButtonPress, QPoint(from.x, from.y), Qt::LeftButton);
            Mouse(QEvent::MouseMove, QPoint(from.x + 10, from.y), Qt::LeftButton);
            Mouse(QEvent::MouseMove, QPoint(PanelRect.Width() + 200, from.y), Qt::LeftButton);
            Mouse(QEvent::MouseMove, to, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        }
        else
            DragAndDrop(QPoint(from.x, from.y), to, c.turn);
        EXPECT_EQ(layouts->GetEditor()->GetDragState(), std::make_pair(0, 0)) << "the drag ended";
        ExpectSound("after the drop");
        const std::string after = Describe(all);
        if (after == before)
            continue;
        ++changes;
        // One step of the history takes the drop back, then it is done again for the next case.
        GetCmdHistory().Undo();
        ExpectSound("after the undo");
        EXPECT_EQ(Describe(all), before);
        GetCmdHistory().Redo();
        EXPECT_EQ(Describe(all), after);
    }
    Repaint().save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_after_drags.png"));
    EXPECT_EQ(changes, 3) << "the drags into free stock were taken, the others refused";
    while (GetCmdHistory().CanUndo() && Describe(all) != original)
        GetCmdHistory().Undo();
    EXPECT_EQ(Describe(all), original);
    ExpectSound("after undoing everything");
}

// The copy puts the diagram on the clipboard as a picture: white round a black border.
TEST_F(LayoutsPanelTest, CopiesTheDiagramAsAPicture)
{
    ASSERT_TRUE(panel->CanCopy());
    ASSERT_TRUE(panel->Copy());
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(WindowSize().cx, WindowSize().cy));
    EXPECT_EQ(copied.pixel(0, 0) & 0xFFFFFF, 0u) << "black border";
    EXPECT_EQ(copied.pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu) << "white inside";
    copied.save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_copy.png"));
}

// A click, or a press that moves no more than the drag threshold, selects the part and leaves the
// document alone; a move beyond it makes the diagram editable by hand and starts the drag.
TEST_F(LayoutsPanelTest, OnlyAMoveBeyondTheThresholdStartsADrag)
{
    struct Case
    {
        const char* name;
        int move;
        bool drags;
    };
    for (const Case c : {Case{"a click", 0, false},
                         Case{"a move of the threshold", MainDiagramViewMgr::DragThreshold, false},
                         Case{"one pixel further", MainDiagramViewMgr::DragThreshold + 1, true}})
    {
        SCOPED_TRACE(c.name);
        Repaint();
        const auto part = PartOfShown(0);
        ASSERT_NE(part, nullptr);
        const size_t entries = GetCmdHistory().GetEntries().size();
        const CPoint from = part->GetScreenRect().CenterPoint();
        Mouse(QEvent::MouseButtonPress, QPoint(from.x, from.y), Qt::LeftButton);
        EXPECT_EQ(layouts->GetSelectedPart().GetPart(), part->GetPart()) << "the press selects the part";
        Mouse(QEvent::MouseMove, QPoint(from.x + c.move, from.y), Qt::LeftButton);
        EXPECT_EQ(layouts->GetEditor()->GetDragState().first != ManualEditMgr::NoDrag, c.drags);
        EXPECT_EQ(GetCmdHistory().GetEntries().size() > entries, c.drags)
            << "only a drag makes the diagram editable";
        Mouse(QEvent::MouseButtonRelease, QPoint(from.x + c.move, from.y), Qt::NoButton);
        EXPECT_EQ(layouts->GetEditor()->GetDragState(), std::make_pair(0, 0));
        ExpectSound("after the release");
    }
}

// While a part is dragged next to a kerf line it snaps to, the line shows as orange dashes; they
// go with the drag.
TEST_F(LayoutsPanelTest, TheKerfLineADragSnapsToShowsDashed)
{
    Repaint();
    const auto part = PartOfShown(0);
    ASSERT_NE(part, nullptr);
    const CPoint from = part->GetScreenRect().CenterPoint();
    // The part's left edge comes to lie a few pixels right of the cut beside the next part.
    const int shift = PartOfShown(1)->GetScreenRect().right - part->GetScreenRect().left + 3;
    Mouse(QEvent::MouseButtonPress, QPoint(from.x, from.y), Qt::LeftButton);
    for (int i = 1; i <= 6; ++i)
        Mouse(QEvent::MouseMove, QPoint(from.x + shift * i / 6, from.y), Qt::LeftButton);
    const auto& snap = layouts->GetEditor()->GetSnapMgr();
    ASSERT_TRUE(snap->HasAnySnap());
    auto orangeIn = [](const QImage& image) {
        const QRgb orange = qRgb(0xF2, 0x79, 0x18);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) | 0xFF000000) == orange ? 1 : 0;
        return count;
    };
    const QImage dragging = Repaint();
    dragging.save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_snap.png"));
    EXPECT_GT(orangeIn(dragging), 0);
    Mouse(QEvent::MouseButtonRelease, QPoint(from.x + shift, from.y), Qt::NoButton);
    EXPECT_EQ(orangeIn(Repaint()), 0) << "no dashes once the part is dropped";
    ExpectSound("after the drop");
}

// Pinning the shown diagram is one step of the history and shows the pin in the sheet's corner;
// pinning it again does nothing; unpinning and undo take the pin away.
TEST_F(LayoutsPanelTest, PinningTheShownDiagramShowsThePin)
{
    const auto diagram = layouts->GetCurrentDiagram();
    ASSERT_FALSE(diagram->IsStackPinned());
    auto pinPixels = [&] {
        const QImage image = Repaint();
        CRect corner = layouts->GetDiagramWnd()->GetPainter()->GetInnerRect();
        corner.left = corner.right - 24;
        corner.top = corner.bottom - 24;
        int red = 0;
        for (int y = corner.top; y < corner.bottom; ++y)
            for (int x = corner.left; x < corner.right; ++x)
            {
                const QColor c = image.pixelColor(x, y);
                red += (c.red() > 150 && c.green() < 100 && c.blue() < 100) ? 1 : 0;
            }
        return red;
    };
    EXPECT_EQ(pinPixels(), 0);
    struct Step
    {
        const char* name;
        std::function<bool()> act;
        bool changes;
        bool pinned;
    };
    const Step steps[] = {
        {"pin", [&] { return PinShownDiagram(true); }, true, true},
        {"pin again", [&] { return PinShownDiagram(true); }, false, true},
        {"unpin", [&] { return PinShownDiagram(false); }, true, false},
        {"undo of the unpin",
         [&] {
             GetCmdHistory().Undo();
             return true;
         },
         true, true},
        {"undo of the pin",
         [&] {
             GetCmdHistory().Undo();
             return true;
         },
         true, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const size_t entries = GetCmdHistory().GetEntries().size();
        EXPECT_EQ(step.act(), step.changes);
        EXPECT_EQ(layouts->GetCurrentDiagram()->IsStackPinned(), step.pinned);
        if (std::string(step.name).rfind("undo", 0) != 0)
        {
            EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + (step.changes ? 1 : 0));
        }
        if (step.pinned)
            EXPECT_GT(pinPixels(), 0);
        else
            EXPECT_EQ(pinPixels(), 0);
    }
}

// The window asks for every key, so that a dialog around it does not take Ctrl, Shift or Escape
// away from a drag.
TEST_F(LayoutsPanelTest, TheWindowTakesEveryKey)
{
    EXPECT_EQ(layouts->GetDiagramWnd()->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS,
              static_cast<LRESULT>(DLGC_WANTALLKEYS));
}

// The bar's two buttons stand side by side above the spin, none covering another, each with its
// own picture and its tool tip; the label button is pressed in while the shown diagram has the
// banded labels, and a click on it changes that.
TEST_F(LayoutsPanelTest, TheBarsButtonsLieSideBySideWithTheirPicturesAndTips)
{
    InteractiveDiagramWnd& window = *layouts->GetDiagramWnd();
    const auto placeOf = [](CWnd& control) { return pkui::GetWidget(&control)->geometry(); };
    const QRect turn = placeOf(window.GetTurnButton());
    const QRect label = placeOf(window.GetLabelButton());
    const QRect spin = placeOf(window.GetSpin());
    const int barTop = WindowSize().cy - InteractiveDiagramWnd::GetBarHeight() - 2;
    EXPECT_EQ(turn, QRect(2, barTop, 27, 27));
    EXPECT_EQ(label, QRect(29, barTop, 27, 27));
    EXPECT_EQ(spin, QRect(11, WindowSize().cy - 20, 35, 18));
    EXPECT_FALSE(turn.intersects(label)) << "the turn button leaves the label button free";
    EXPECT_FALSE(turn.intersects(spin));
    EXPECT_FALSE(label.intersects(spin));
    const CRect area = window.GetDiagramArea();
    EXPECT_LE(area.bottom, std::min({turn.top(), label.top(), spin.top()}))
        << "the diagram stays above the bar";

    for (CXTPButton* button : {&window.GetTurnButton(), &window.GetLabelButton()})
    {
        auto* shown = qobject_cast<QAbstractButton*>(pkui::GetWidget(button));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->text().isEmpty()) << "a picture, not a word that does not fit";
        EXPECT_FALSE(shown->icon().isNull());
        EXPECT_TRUE(shown->isCheckable());
        EXPECT_TRUE(shown->isEnabled());
    }
    EXPECT_EQ(pkui::GetWidget(&window.GetTurnButton())->toolTip(), QStringLiteral("Turn Diagram"));
    EXPECT_EQ(
        pkui::GetWidget(&window.GetLabelButton())->toolTip(),
        QStringLiteral("Toggle labeling style. Ctrl-click to change all diagrams of this material type."));
    CString tip;
    window.GetToolTips().GetText(tip, &window.GetTurnButton());
    EXPECT_EQ(tip, CString(L"Turn Diagram"));
    EXPECT_EQ(InteractiveDiagramWnd::GetTooltip(InteractiveDiagramWnd::SpinId), CString());
    EXPECT_FALSE(pkui::GetWidget(&window.GetToolTips())->isVisible()) << "no blank box over the diagram";
    // The pointer resting on the turn button shows its tip.
    QWidget* turnWidget = pkui::GetWidget(&window.GetTurnButton());
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), turnWidget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(turnWidget, &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Turn Diagram"));
    QToolTip::hideText();

    // The bar as a person sees it, four times its size.
    const QImage image = Repaint();
    const QRect bar(0, barTop - 4, 80, WindowSize().cy - barTop + 4);
    image.copy(bar)
        .scaled(bar.size() * 4)
        .save(QStringLiteral(PK_TEST_BINARY_DIR "/layouts_diagram_bar.png"));

    const auto copy = layouts->GetCurrentDiagram();
    const bool fancy = copy->IsFancyAnnotationStyle();
    EXPECT_EQ(window.GetLabelButton().GetChecked() != FALSE, fancy);
    widget->window()->activateWindow();
    QApplication::processEvents();
    window.GetLabelButton().SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &window.GetLabelButton());
    window.SendMessage(WM_COMMAND, InteractiveDiagramWnd::LabelButtonId, 0);
    EXPECT_EQ(CWnd::GetFocus(), &window) << "the keys go to the diagram again";
    EXPECT_NE(copy->IsFancyAnnotationStyle(), fancy);
    EXPECT_EQ(window.GetLabelButton().GetChecked() != FALSE, !fancy);
    EXPECT_EQ(window.GetTurnButton().GetChecked() != FALSE, !copy->IsRotated());
}

// A right click on the shown sheet opens the Layout menu for it; on the bar or beside the sheet
// (its dimensions) it opens none.
TEST_F(LayoutsPanelTest, OnlyTheSheetItselfHasTheLayoutMenu)
{
    const auto rightClick = [this](const QPoint& point) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), widget->mapToGlobal(QPointF(point)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        QApplication::processEvents();
    };
    const CRect sheet = layouts->GetDiagramWnd()->GetPainter()->GetInnerRect();
    ASSERT_FALSE(sheet.IsRectEmpty());
    CMenu::ScriptChoices({0, 0});
    rightClick(QPoint(WindowSize().cx - 5, WindowSize().cy - 5));
    rightClick(QPoint(sheet.left - 3, sheet.CenterPoint().y));
    EXPECT_EQ(layouts->GetContextDiagram(), nullptr) << "no menu";

    const auto shown = layouts->GetCurrentDiagram();
    CMenu::ScriptChoices({LayoutsCmd::MenuManual});
    rightClick(QPoint(sheet.CenterPoint().x, sheet.CenterPoint().y));
    EXPECT_EQ(layouts->GetContextDiagram(), shown);
    EXPECT_EQ(shown->GetCurrentGeoStyle(), 5) << "Manual Edit chosen from the menu";
    CMenu::ScriptChoices({});
}

// A click on a part selects it; a click on empty stock leaves the selection as it was, and so does
// a second click on the selected part.
TEST_F(LayoutsPanelTest, AClickOnEmptyStockKeepsTheSelection)
{
    const CRect sheet = layouts->GetDiagramWnd()->GetPainter()->GetInnerRect();
    const auto part = PartOfShown(0);
    ASSERT_NE(part, nullptr);
    const auto click = [this](const CPoint& p) {
        Mouse(QEvent::MouseButtonPress, QPoint(p.x, p.y), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, QPoint(p.x, p.y), Qt::NoButton);
        QApplication::processEvents();
    };
    click(part->GetScreenRect().CenterPoint());
    ASSERT_EQ(layouts->GetSelectedPart().GetPart(), part->GetPart());
    // A point of the sheet that no part covers.
    CPoint empty(-1, -1);
    for (int y = sheet.top + 2; y < sheet.bottom - 2 && empty.x < 0; y += 4)
        for (int x = sheet.left + 2; x < sheet.right - 2 && empty.x < 0; x += 4)
        {
            bool covered = false;
            for (const auto& drawn : layouts->GetCurrentDiagram()->GetCurrentDrawnParts())
                covered = covered || drawn->GetScreenRect().PtInRect(CPoint(x, y));
            if (!covered)
                empty = CPoint(x, y);
        }
    ASSERT_GE(empty.x, 0) << "the first sheet has waste";
    click(empty);
    EXPECT_EQ(layouts->GetSelectedPart().GetPart(), part->GetPart()) << "empty stock keeps the selection";
    click(part->GetScreenRect().CenterPoint());
    EXPECT_EQ(layouts->GetSelectedPart().GetPart(), part->GetPart());
    EXPECT_FALSE(layouts->IsPartGrabbed()) << "a click is no drag";
    ExpectSound("after the clicks");
}
