/*
 * Drives the whole Raw Materials tab in a window of its own, from the tree through the information
 * panel to the stock grids. A test picks a material or kind in the tree, delivers the posted
 * messages, acts through the tab or the widgets, and then checks the database, the dirty flag and
 * the number of undo steps. Changes made by a command reach the tab again only when the test
 * passes the update on, as no main view is there to do it. Hiding the tab destroys the information
 * panel's window, so pointers into it have to be fetched again after each showing.
 */
#include "RawMaterialsFixture.h"
#include "tests/common/NamesOf.h"
#include "tests/common/StubViewMgr.h"

#include "commands/CommandBase.h"
#include "commands/UpdateHint.h"
#include "grids/GridRowRecord.h"
#include "materials/CSawSetupEx.h"
#include "materials/SizeCostFactories.h"
#include "materials_sync/MaterialSyncSession.h"
#include "materials_window/CtrlFactory.h"
#include "materials_window/MatInfoCtrl.h"
#include "materials_window/RawMaterialsPanel.h"
#include "shell/ViewType.h"
#include "ui_resources/FHGroupbox.h"
#include "ui_resources/UIResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QWidget>
#include <QtTest/QTest>

// The whole tab in a window of its own, over the default database, sharing off.
class RawMaterialsPanelTest : public DefaultDatabaseFixture
{
protected:
    static constexpr RECT kRect{0, 0, 1180, 620};

    void SetUp() override
    {
        DefaultDatabaseFixture::SetUp();
        window = new QWidget;
        // Binds the plain widget to the parent window, so the panel is created inside a window the
        // test can size, show and grab.
        ASSERT_TRUE(pkui::AttachWidget(&parent, window, nullptr, 0, WS_VISIBLE, kRect));
        window->resize(kRect.right, kRect.bottom);
        panel = MakeRawMaterialsPanel(nullptr, nullptr);
        // The factory hands out the general panel interface; this second, non-owning pointer
        // reaches the tab's own members and is valid only as long as `panel` holds the object.
        tab = static_cast<RawMaterialsPanel*>(panel.get());
        panel->Create(&parent, CRect(kRect));
        panel->Show(SW_SHOW);
        window->show();
        DeliverPostedMessages();
    }
    void TearDown() override
    {
        // The panel goes before the parent window in which it was created.
        panel.reset();
        parent.DestroyWindow();
        DefaultDatabaseFixture::TearDown();
    }
    std::shared_ptr<CSheetGoodEx> Sheet(const wchar_t* name) const
    {
        for (const auto& sheet : database->GetSheetGoodList())
            if (sheet->GetName() == name)
                return sheet;
        // Null when no sheet good has the name, so the tests check the result before selecting it
        // in most places where they go on to use it.
        return nullptr;
    }
    void Select(const void* object, MaterialKind kind)
    {
        // The kind's node is selected first and then the material under it. What follows the
        // selection arrives by posted messages, so these are delivered before a test looks at the
        // grid.
        tab->GetTreeMgr().SelectKindNode(kind);
        tab->GetTreeMgr().SelectChildByData(object, kind);
        DeliverPostedMessages();
    }
    // The update a command sends reaches the tab as the main view passes it on.
    void PassOnLastUpdate()
    {
        // The hint names both material names and raw materials, so one update covers a rename as
        // well as a change of values.
        const UpdateHint hint(static_cast<uint32_t>(HintFlags::MaterialNames | HintFlags::RawMaterials), 0, 0,
                              0);
        panel->OnDocumentUpdate(hint, true);
        DeliverPostedMessages();
    }

    CWnd parent;
    QWidget* window = nullptr;
    std::unique_ptr<IMainPanel> panel;
    RawMaterialsPanel* tab = nullptr;
};

TEST_F(RawMaterialsPanelTest, TheTabShowsTheTreeTheSelectedSheetGoodAndItsSawSetup)
{
    EXPECT_EQ(panel->GetViewType(), ViewType::RawMaterials);
    CTreeCtrl& tree = tab->GetTree();
    std::vector<CString> kinds;
    // Walks the top-level nodes in order; the positions found here are the ones other tests use, 0
    // for Rough Lumber and 2 for Sheet Goods.
    for (HTREEITEM node = tree.GetRootItem(); node; node = tree.GetNextSiblingItem(node))
        kinds.push_back(tree.GetItemText(node));
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds[0], CString(L"Rough Lumber"));
    EXPECT_EQ(kinds[2], CString(L"Sheet Goods"));
    EXPECT_EQ(kinds[5], CString(L"Labor"));

    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    EXPECT_EQ(tab->GetCurrentKind(), RawMaterialsPanel::GridKind::SheetGoods);
    EXPECT_EQ(tab->GetSheetGoodGDM().GetShownMaterial(), birch);
    EXPECT_EQ(tab->GetSheetGoodGDM().GetRowCount(), static_cast<long>(birch->GetStockRows().size()));
    MatInfoCtrl* info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsGrainSectionEnabled());
    EXPECT_EQ(info->GetKerfText(), birch->GetSawSetup().GetKerf().Format());

    tab->GetGrid().SetColumnSizingMode(1, true);
    DeliverPostedMessages();
    // The tab is drawn into an image and saved in the test's binary folder; the checks cover only
    // that an image came out and could be written.
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(PK_TEST_BINARY_DIR "/raw_materials_tab.png")));
}

TEST_F(RawMaterialsPanelTest, TheInformationPanelsWindowLivesWhileTheTabShowsAndShowsTheSelection)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    MatInfoCtrl* info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    const HWND handle = info->GetSafeHwnd();
    // A QPointer turns null when its widget is destroyed. It and the window handle are kept
    // because `info` itself may not be used once the tab is hidden.
    QPointer<QWidget> shown = pkui::GetWidget(info);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->parentWidget(), window) << "a child of the view";
    EXPECT_EQ(info->GetParent(), &parent);
    EXPECT_TRUE(shown->isVisible());

    panel->Show(SW_HIDE);
    EXPECT_TRUE(shown.isNull()) << "hiding the tab destroys the window";
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(tab->GetInfoCtrl(), nullptr);

    panel->Show(SW_SHOW);
    // Showing the tab makes a new control, so it is fetched again. The kerf must be there without
    // another selection in the tree.
    MatInfoCtrl* again = tab->GetInfoCtrl();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsWindowVisible());
    EXPECT_EQ(again->GetKerfText(), birch->GetSawSetup().GetKerf().Format())
        << "the selection is shown again";
    EXPECT_EQ(again->StyleList().GetCount(), MatInfoMgr::StyleCount);
}

TEST_F(RawMaterialsPanelTest, TheInformationPanelsControlsStandWhereTheyBelongInTheGuiFont)
{
    Select(Sheet(L"Birch Plywood").get(), MaterialKind::SheetGoods);
    MatInfoCtrl* info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    CRect panelRect;
    info->GetWindowRect(&panelRect);
    EXPECT_EQ(panelRect.Width(), IMatInfoCtrl::Width);
    EXPECT_EQ(panelRect.Height(), IMatInfoCtrl::Height);
    // Rectangles are left, top, right and bottom in the information panel's client area. The three
    // direction buttons have consecutive ids and stand 20 apart, at 81, 101 and 121.
    const struct
    {
        UINT id;
        CRect rect;
        // Null for the boxes and the list, whose contents depend on the selected material and not
        // on the layout.
        const wchar_t* text;
    } controls[] = {{MatInfoCtrl::HelpId, {0, 0, 200, 24}, L"Help with Materials..."},
                    {MatInfoCtrl::HasGrainId, {6, 49, 194, 68}, L"Has grain"},
                    {MatInfoCtrl::LongerHorizontalId, {6, 68, 194, 103}, L"Draw longer dimension horizontal"},
                    {MatInfoCtrl::ForceRotationId, {6, 103, 194, 138}, L"Force part rotation across grain"},
                    {MatInfoCtrl::SawGroupId, {206, 0, 386, 145}, L"Saw Setup"},
                    {MatInfoCtrl::KerfLabelId, {212, 15, 303, 34}, L" Saw kerf"},
                    {MatInfoCtrl::KerfId, {307, 15, 380, 34}, nullptr},
                    {MatInfoCtrl::PaddingLabelId, {212, 36, 303, 55}, L" Part padding"},
                    {MatInfoCtrl::PaddingId, {307, 36, 380, 55}, nullptr},
                    {MatInfoCtrl::FirstCutLabelId, {212, 61, 380, 79}, L"First Cut Direction"},
                    {MatInfoCtrl::FirstDirectionId, {222, 81, 380, 99}, L"Doesn't matter"},
                    {MatInfoCtrl::FirstDirectionId + 1, {222, 101, 380, 119}, L"With grain"},
                    {MatInfoCtrl::FirstDirectionId + 2, {222, 121, 380, 139}, L"Against grain"},
                    {MatInfoCtrl::StyleLabelId, {0, 150, 180, 172}, L"Preferred layout style"},
                    {MatInfoCtrl::StyleListId, {184, 150, 386, 172}, nullptr}};
    CFont* guiFont = &UIResources::Instance()->GetGuiFont();
    for (const auto& c : controls)
    {
        CWnd* control = info->GetDlgItem(static_cast<int>(c.id));
        ASSERT_NE(control, nullptr) << c.id;
        CRect rect;
        control->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, so the rectangle is moved into the panel's
        // client area before it is compared.
        info->ScreenToClient(&rect);
        EXPECT_EQ(rect, c.rect) << c.id;
        // Compares pointers: each control must use the shared GUI font object itself, not a font
        // that merely looks the same.
        EXPECT_EQ(control->GetFont(), guiFont) << c.id;
        if (c.text)
        {
            CString text;
            control->GetWindowText(text);
            EXPECT_EQ(text, CString(c.text)) << c.id;
        }
    }
    EXPECT_NE(dynamic_cast<FHGroupbox*>(info->GetDlgItem(static_cast<int>(MatInfoCtrl::SawGroupId))),
              nullptr);
    EXPECT_NE(dynamic_cast<FHGroupbox*>(&info->GrainGroup()), nullptr);
    CRect grain;
    info->GrainGroup().GetWindowRect(&grain);
    info->ScreenToClient(&grain);
    EXPECT_EQ(grain, CRect(0, 29, 200, 145));
}

// What a person does with the mouse and the keys reaches the manager: a kerf typed and taken with
// Enter moves on to the padding; one typed and left as the tab hides is taken; a click on a
// first-cut direction is one undo step.
TEST_F(RawMaterialsPanelTest, TypingAndClickingInTheInformationPanelMakesOneUndoStepEach)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    MatInfoCtrl* info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    // Qt gives keyboard focus to widgets of the active window, and the focus checks below depend
    // on that.
    QApplication::setActiveWindow(window);
    const CDimension kerf = birch->GetSawSetup().GetKerf();
    // The base for the counts that follow: the first kerf makes one step more, the kerf taken on
    // hiding two, and the click on a direction three.
    const size_t steps = UndoSteps();
    auto* kerfBox = qobject_cast<QLineEdit*>(pkui::GetWidget(&info->KerfBox()));
    ASSERT_NE(kerfBox, nullptr);
    kerfBox->setFocus();
    kerfBox->selectAll();
    QTest::keyClicks(kerfBox, QStringLiteral("0.2"));
    QTest::keyClick(kerfBox, Qt::Key_Return);
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(CDimension::FromInches(0.2)));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(pkui::GetWidget(&info->PaddingBox())->hasFocus()) << "the padding is next";

    PassOnLastUpdate();
    kerfBox->setFocus();
    kerfBox->selectAll();
    QTest::keyClicks(kerfBox, QStringLiteral("0.3"));
    // No Enter is sent this time. Hiding must take the typed 0.3 before the box is destroyed with
    // the panel's window.
    panel->Show(SW_HIDE);
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(CDimension::FromInches(0.3)))
        << "a kerf typed but not taken is taken as the tab goes";
    EXPECT_EQ(UndoSteps(), steps + 2);

    panel->Show(SW_SHOW);
    DeliverPostedMessages();
    // The control from before the hiding is gone, and `kerfBox` went with it; both are fetched
    // again before they are used.
    info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    const int stored = birch->GetSawSetup().GetFirstCutDirection();
    // Picks a direction that differs from the stored one and wraps round at the end: with three
    // directions, a stored 2 gives 0.
    const int other = (stored + 1) % MatInfoCtrl::DirectionCount;
    auto* radio = pkui::GetWidget(info->GetDlgItem(static_cast<int>(MatInfoCtrl::FirstDirectionId + other)));
    ASSERT_NE(radio, nullptr);
    QTest::mouseClick(radio, Qt::LeftButton);
    EXPECT_EQ(birch->GetSawSetup().GetFirstCutDirection(), other);
    EXPECT_EQ(UndoSteps(), steps + 3);
    PassOnLastUpdate();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(radio)->isChecked());

    // Undone in reverse order: the direction, then the kerf of 0.3, then the one of 0.2, which
    // brings back the values read at the start.
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(kerf));
    EXPECT_EQ(birch->GetSawSetup().GetFirstCutDirection(), stored);

    // The whole tab may go while a kerf is being typed: the manager goes with its window, and the
    // focus leaving the box reaches neither.
    PassOnLastUpdate();
    kerfBox = qobject_cast<QLineEdit*>(pkui::GetWidget(&info->KerfBox()));
    ASSERT_NE(kerfBox, nullptr);
    kerfBox->setFocus();
    ASSERT_TRUE(kerfBox->hasFocus());
    QTest::keyClicks(kerfBox, QStringLiteral("3"));
    // Taken after the undoing and the typing, so that any command made while the panel is
    // destroyed would show as a difference.
    const size_t undone = UndoSteps();
    // Destroys the tab while the box has the focus and an untaken "3" in it. Unlike hiding, this
    // must neither change the kerf nor record a step. TearDown resets the same pointer again,
    // which does nothing on an empty one.
    panel.reset();
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(kerf));
    EXPECT_EQ(UndoSteps(), undone);
}

TEST_F(RawMaterialsPanelTest, NoTextOfTheInformationPanelOrTheSortedHeadingIsCutOff)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    MatInfoCtrl* info = tab->GetInfoCtrl();
    ASSERT_NE(info, nullptr);
    int checked = 0;
    for (QWidget* child : pkui::GetWidget(info)->findChildren<QWidget*>())
    {
        // Only widgets that carry a text of their own are measured; edit boxes, lists and group
        // boxes are passed over.
        if (!qobject_cast<QCheckBox*>(child) && !qobject_cast<QRadioButton*>(child) &&
            !qobject_cast<QLabel*>(child))
            continue;
        ++checked;
        const std::string text = child->property("text").toString().toStdString();
        // The size hint is the room the widget asks for with its present text and font, so a hint
        // wider than the widget means the text is cut.
        EXPECT_LE(child->sizeHint().width(), child->width()) << text;
        // A check box's text may take two lines; all of them must fit.
        if (qobject_cast<QCheckBox*>(child))
        {
            EXPECT_LE(child->sizeHint().height(), child->height()) << text;
        }
    }
    // The count keeps the loop honest: if the controls were not found, no width would be compared
    // and the test would pass without checking anything.
    EXPECT_EQ(checked, 10) << "three check boxes, three radio buttons and four labels";

    tab->GetGrid().SetColumnSizingMode(1, true);
    DeliverPostedMessages();
    auto* view = qobject_cast<QTableView*>(pkui::GetWidget(&tab->GetGrid()));
    ASSERT_NE(view, nullptr);
    const QHeaderView* header = view->horizontalHeader();
    // Used to make sure a sorted column is on show and to name it in the message. The width check
    // itself runs over all columns, and the header's hint for the sorted one has to leave room for
    // its arrow.
    const int sorted = tab->GetSheetGoodGDM().GetColumnPosition(tab->GetSheetGoodGDM().GetSortColumn());
    ASSERT_GE(sorted, 0) << "the grid shows its default sort";
    for (int c = 0; c < header->count(); ++c)
        EXPECT_GE(view->columnWidth(c), header->sectionSizeHint(c))
            << c << (c == sorted ? " (the sorted column, with its arrow)" : "");
}

TEST_F(RawMaterialsPanelTest, TheBandingNodeShowsTheBandingGridWhoseDeleteIsOneUndoStep)
{
    tab->GetTreeMgr().SelectKindNode(MaterialKind::Banding);
    DeliverPostedMessages();
    ASSERT_EQ(tab->GetCurrentKind(), RawMaterialsPanel::GridKind::Banding);
    const auto& banding = tab->GetBandingGDM();
    const size_t count = database->GetBandingList().size();
    ASSERT_GT(count, 0u);
    EXPECT_EQ(banding->GetRowCount(), static_cast<long>(count));
    // The banding manager must be the grid's current source, not merely filled with rows.
    EXPECT_TRUE(tab->GetGrid().IsCurrentSource(banding.get()));
    EXPECT_FALSE(tab->GetInfoCtrl()->IsGrainSectionEnabled()) << "no material for the information panel";
    tab->GetGrid().SetColumnSizingMode(1, true);
    DeliverPostedMessages();
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral(PK_TEST_BINARY_DIR "/raw_materials_banding.png")));

    // Holding the row keeps the object alive after it is deleted, so FindRow can be asked about it
    // and must answer -1.
    const auto first = banding->GetRow(0);
    tab->GetGrid().ClearRowSelection();
    tab->GetGrid().SelectWholeRow(0);
    tab->DeleteSelectedStockRows();
    EXPECT_EQ(database->GetBandingList().size(), count - 1);
    EXPECT_EQ(banding->FindRow(first), -1);
    EXPECT_TRUE(database->IsDirty());
    GetCmdHistory().Undo();
    EXPECT_EQ(database->GetBandingList().size(), count);
    // The database was clean when the test began, so undoing the one delete must bring it back to
    // clean as well as restore the row.
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(RawMaterialsPanelTest, AKerfOverTenInchesIsPutBackAndAGoodOneIsOneUndoStep)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    MatInfoMgr& info = tab->GetInfoMgr();
    MatInfoCtrl* ctrl = tab->GetInfoCtrl();
    const CDimension kerf = birch->GetSawSetup().GetKerf();
    const size_t steps = UndoSteps();

    // The text is set directly and not typed, so the test itself reports the change before asking
    // for the commit. 11 is over the limit of ten inches: the stored kerf stays and is written
    // back into the box, with no undo step. The 0.25 below takes the same path and is accepted.
    ctrl->KerfBox().SetWindowText(L"11");
    info.OnKerfChanged();
    info.CommitKerf();
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(kerf));
    EXPECT_EQ(ctrl->GetKerfText(), kerf.Format()) << "the stored kerf is shown again";
    EXPECT_EQ(UndoSteps(), steps);

    ctrl->KerfBox().SetWindowText(L"0.25");
    info.OnKerfChanged();
    info.CommitKerf();
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(CDimension::FromInches(0.25)));
    EXPECT_EQ(UndoSteps(), steps + 1);
    GetCmdHistory().Undo();
    EXPECT_TRUE(birch->GetSawSetup().GetKerf().IsEqual(kerf));
}

TEST_F(RawMaterialsPanelTest, ARenameInTheTreeIsOneUndoStepAndATakenNameIsRefused)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    RMTreeMgr& tree = tab->GetTreeMgr();
    ASSERT_TRUE(tree.CanEditLabel());

    // "MDF" is already the name of another material, so the rename ends in a message and the name
    // stays as it was.
    tree.RenameSelected(L"MDF");
    EXPECT_TRUE(Asked(L"is already in the list of Materials."));
    EXPECT_EQ(birch->GetName(), CString(L"Birch Plywood"));

    tree.RenameSelected(L"Baltic Birch");
    EXPECT_EQ(birch->GetName(), CString(L"Baltic Birch"));
    // The tree learns of the new name through the update, and must find the same material again
    // although its label has changed.
    PassOnLastUpdate();
    EXPECT_EQ(tree.GetSelectedSheetGood(), birch) << "the material stays selected under its new name";
    EXPECT_EQ(tree.GetCurrentItemText(), CString(L"Baltic Birch"));
    GetCmdHistory().Undo();
    EXPECT_EQ(birch->GetName(), CString(L"Birch Plywood"));

    tree.SelectKindNode(MaterialKind::SheetGoods);
    DeliverPostedMessages();
    EXPECT_FALSE(tree.CanEditLabel()) << "kind nodes keep their labels";
}

TEST_F(RawMaterialsPanelTest, EachKindsRenameIsMadeOnlyForItsOwnSelectionAndAFreeName)
{
    const auto rough = database->GetRoughLumberList().front();
    const auto dim = database->GetDimLumberList().front();
    const auto sheet = database->GetSheetGoodList().front();
    ASSERT_TRUE(rough && dim && sheet);
    ASSERT_GE(database->GetSheetGoodList().size(), 2u);
    RMTreeMgr& tree = tab->GetTreeMgr();
    const CString takenSheetName = database->GetSheetGoodList()[1]->GetName();
    const struct
    {
        const void* selected;
        MaterialKind kind;
        // Each maker returns the command for a rename, or null when the selection is not of its
        // kind or the name is taken. The functions capture by reference, so they are good only
        // within this test.
        std::function<std::shared_ptr<CommandBase>(const CString&)> make;
        bool made;
        const char* what;
    } cases[] = {
        {rough.get(), MaterialKind::RoughLumber,
         [&](const CString& t) { return tree.MakeRoughLumberRename(t); }, true, "rough lumber"},
        {dim.get(), MaterialKind::DimLumber, [&](const CString& t) { return tree.MakeDimLumberRename(t); },
         true, "dimensioned lumber"},
        {sheet.get(), MaterialKind::SheetGoods, [&](const CString& t) { return tree.MakeSheetGoodRename(t); },
         true, "sheet good"},
        {sheet.get(), MaterialKind::SheetGoods,
         [&](const CString& t) { return tree.MakeRoughLumberRename(t); }, false,
         "rough lumber's rename while a sheet good is selected"},
    };
    for (const auto& c : cases)
    {
        Select(c.selected, c.kind);
        // A name not in use, so that in the last row the mismatch between the selected sheet good
        // and the rough-lumber maker is the one reason for the null.
        const auto command = c.make(L"A Name Nobody Has");
        EXPECT_EQ(command != nullptr, c.made) << c.what;
        if (command)
        {
            EXPECT_EQ(command->GetState(), CommandBase::NotRun) << "made, not run: " << c.what;
        }
    }
    // Selected again because the tree's selection is what the maker works on; now the kind matches
    // and the taken name alone must stop it.
    Select(sheet.get(), MaterialKind::SheetGoods);
    EXPECT_EQ(tree.MakeSheetGoodRename(takenSheetName), nullptr);
    EXPECT_TRUE(Asked(L"is already in the list of Materials."));
}

TEST_F(RawMaterialsPanelTest, TheExpandedKindNodesStayExpandedThroughARebuild)
{
    CTreeCtrl& control = tab->GetTree();
    // These handles belong to the tree as it is now. The rebuild makes the nodes anew, so the
    // states afterwards are compared by position and not by handle.
    std::vector<HTREEITEM> kinds;
    for (HTREEITEM node = control.GetRootItem(); node; node = control.GetNextSiblingItem(node))
        kinds.push_back(node);
    ASSERT_EQ(kinds.size(), 6u);
    // One node is opened and one closed, so neither a rebuild that opens everything nor one that
    // closes everything can pass.
    control.Expand(kinds[0], TVE_EXPAND);
    control.Expand(kinds[2], TVE_COLLAPSE);
    tab->GetTreeMgr().Rebuild();
    std::vector<bool> expanded;
    for (HTREEITEM node = control.GetRootItem(); node; node = control.GetNextSiblingItem(node))
        expanded.push_back((control.GetItemState(node, TVIS_EXPANDED) & TVIS_EXPANDED) != 0);
    ASSERT_EQ(expanded.size(), 6u);
    EXPECT_TRUE(expanded[0]) << "Rough Lumber was open";
    EXPECT_FALSE(expanded[2]) << "Sheet Goods was closed";
}

TEST_F(RawMaterialsPanelTest, DeletingTheSelectedMaterialUndoesBackToTheEndOfTheList)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    const size_t count = database->GetSheetGoodList().size();
    tab->DeleteSelectedMaterial();
    EXPECT_EQ(database->GetSheetGoodList().size(), count - 1);
    EXPECT_EQ(tab->GetTreeMgr().GetLevel(), SelectionLevel::Nothing);
    // Taken after the first delete, so the second delete, made with nothing selected, has to leave
    // the count exactly here.
    const size_t steps = UndoSteps();
    tab->DeleteSelectedMaterial();
    EXPECT_EQ(database->GetSheetGoodList().size(), count - 1) << "with nothing selected nothing goes";
    EXPECT_EQ(UndoSteps(), steps);
    GetCmdHistory().Undo();
    ASSERT_EQ(database->GetSheetGoodList().size(), count);
    // Undo puts the material at the end of the list, whatever its place was before, so the test
    // looks at back() and not at the old index.
    EXPECT_EQ(database->GetSheetGoodList().back(), birch);
}

TEST_F(RawMaterialsPanelTest, ANewCategoryIsNamedNewThenNumberedWithItsLabelOpen)
{
    // The expected names depend on what the database already holds: without a category "New" the
    // two made here are "New" and "New (1)"; with one they are "New (1)" and "New (2)".
    const bool hadNew = database->FindCategory(L"New") != nullptr;
    const size_t steps = UndoSteps();
    tab->NewCategory();
    const CString first = hadNew ? L"New (1)" : L"New";
    const auto made = database->FindCategory(first);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(tab->GetTreeMgr().GetSelectedCategory(), made) << "the new category is the tree's selection";
    EXPECT_NE(tab->GetTree().GetEditControl(), nullptr) << "its label is open for the name";
    // TRUE cancels the label edit, so the category keeps the name it was given and the next call
    // starts without an open editor.
    tab->GetTree().EndEditLabelNow(TRUE);
    DeliverPostedMessages();

    tab->NewCategory();
    EXPECT_NE(database->FindCategory(hadNew ? L"New (2)" : L"New (1)"), nullptr);
    tab->GetTree().EndEditLabelNow(TRUE);
    DeliverPostedMessages();
}

TEST_F(RawMaterialsPanelTest, DeleteNoteTakesTheSelectedRowsNoteOffAsOneUndoStep)
{
    const auto birch = Sheet(L"Birch Plywood");
    ASSERT_NE(birch, nullptr);
    Select(birch.get(), MaterialKind::SheetGoods);
    CSGSCGDM& grid = tab->GetSheetGoodGDM();
    ASSERT_GT(grid.GetRowCount(), 0);
    const auto row = grid.GetRow(0);
    const CMoney cost = row->GetUnitCost();
    // This only makes the command; the note is set when the history executes it. The row is held
    // by pointer, so the check below shows that the edit changed this very object and did not put
    // a copy in its place.
    auto noted = tab->MakeStockRowNoteEdit(*row, L"Face veneer A1");
    ASSERT_NE(noted, nullptr);
    GetCmdHistory().Execute(noted);
    ASSERT_EQ(row->GetSpecialNotes(), CString(L"Face veneer A1")) << "the row object itself is edited";

    tab->GetGrid().ClearRowSelection();
    // The row's position is asked for again instead of assuming 0, as the edit may have changed
    // where the row stands.
    tab->GetGrid().SelectWholeRow(grid.FindRow(row));
    const size_t steps = UndoSteps();
    tab->DeleteRowNote();
    EXPECT_TRUE(row->GetSpecialNotes().IsEmpty());
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(row->GetUnitCost(), cost) << "only the note changes";
    GetCmdHistory().Undo();
    EXPECT_EQ(row->GetSpecialNotes(), CString(L"Face veneer A1"));

    // A new row that belongs to no material in the grid: there is nothing to edit, so the result
    // is null instead of a command.
    auto foreign = CreateDefaultSGSC();
    EXPECT_EQ(tab->MakeStockRowNoteEdit(*foreign, L"x"), nullptr) << "a row the grid does not hold";
}

TEST_F(RawMaterialsPanelTest, CopiedLaborRatesPasteBackFromTheTabAsOneUndoStep)
{
    tab->GetTreeMgr().SelectKindNode(MaterialKind::Labor);
    DeliverPostedMessages();
    ASSERT_EQ(tab->GetCurrentKind(), RawMaterialsPanel::GridKind::Labor);
    // A reference to the live list, whose size follows the paste and the undo, while `before`
    // holds a copy of the names to compare with.
    auto& labor = database->GetLaborList();
    ASSERT_GE(labor.size(), 2u);
    const std::vector<CString> before = NamesOf(labor);
    tab->GetGrid().ClearRowSelection();
    tab->GetGrid().SelectWholeRow(0);
    tab->GetGrid().SelectWholeRow(1);
    const CString first = tab->GetLaborCostGDM().GetRow(0)->GetName();
    ASSERT_TRUE(tab->Copy());
    const size_t steps = UndoSteps();

    tab->PasteIntoCurrentKind();
    ASSERT_EQ(labor.size(), before.size() + 2);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(database->IsDirty());
    // Pasted rates go to the end: with five rates before, the copies stand at indexes 5 and 6, and
    // labor[before.size()] is the copy of the first selected row. It has the same cost but may not
    // have the same name.
    EXPECT_EQ(labor[before.size()]->GetUnitCost(), tab->GetLaborCostGDM().GetRow(0)->GetUnitCost());
    EXPECT_NE(labor[before.size()]->GetName(), first) << "a pasted rate gets a name of its own";
    GetCmdHistory().Undo();
    EXPECT_EQ(NamesOf(labor), before);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(RawMaterialsPanelTest, CopiedOtherItemsPasteIntoTheShownCategory)
{
    std::shared_ptr<NMCategory> category;
    std::shared_ptr<CNonMilledMaterial> item;
    // Takes the first item that has a category, because an item without one could not be shown by
    // selecting a category in the tree.
    for (const auto& candidate : database->GetNonMilledList())
        if (candidate->GetCategory())
        {
            item = candidate;
            category = candidate->GetCategory();
            break;
        }
    ASSERT_NE(category, nullptr);
    Select(category.get(), MaterialKind::OtherItems);
    ASSERT_EQ(tab->GetCurrentKind(), RawMaterialsPanel::GridKind::OtherItems);
    CNMSCGDM& grid = tab->GetOtherMaterialsGDM();
    ASSERT_EQ(grid.GetShownCategory(), category);
    const long shown = grid.GetRowCount();
    ASSERT_GT(shown, 0);
    const size_t all = database->GetNonMilledList().size();
    tab->GetGrid().ClearRowSelection();
    tab->GetGrid().SelectWholeRow(0);
    ASSERT_TRUE(tab->Copy());
    const size_t steps = UndoSteps();

    tab->PasteIntoCurrentKind();
    ASSERT_EQ(database->GetNonMilledList().size(), all + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The new item is last in the whole list, and must belong to the category on show; the grid
    // then has one row more.
    EXPECT_EQ(database->GetNonMilledList().back()->GetCategory(), category);
    EXPECT_EQ(grid.GetRowCount(), shown + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(database->GetNonMilledList().size(), all);
}

TEST_F(RawMaterialsPanelTest, ALaborPasteWithoutARowThatCanBeReadRecordsNothing)
{
    tab->GetTreeMgr().SelectKindNode(MaterialKind::Labor);
    DeliverPostedMessages();
    CLaborCostGDM& grid = tab->GetLaborCostGDM();
    ASSERT_NE(grid.GetGridControl(), nullptr);
    // A record with a single cell, fewer than a labor row needs. Two of them make a clipboard text
    // in the grid's own format from which no row can be built.
    GridRowRecord cutShort;
    cutShort.cells.emplace_back(CString(L"Assembly"), 0);
    const struct
    {
        const char* what;
        CString text;
        CString privateText;
    } cases[] = {
        {"spreadsheet text", L"Assembly\t25\r\n", CString()},
        {"rows of the grid that all lack cells", L"Assembly",
         GridRecordText::ToPrivate({cutShort, cutShort})},
    };
    const size_t count = database->GetLaborList().size();
    for (const auto& c : cases)
    {
        // The first case puts plain text alone on the clipboard, with 0 for the private format;
        // the second adds the private text under the format the grid itself reads. Neither may add
        // a rate, an undo step or a change mark.
        ASSERT_TRUE(grid.GetGridControl()->Clipboard().Put(
            c.text, c.privateText.IsEmpty() ? 0u : grid.GetClipboardFormat(), c.privateText))
            << c.what;
        const size_t steps = UndoSteps();
        tab->PasteIntoCurrentKind();
        EXPECT_EQ(database->GetLaborList().size(), count) << c.what;
        EXPECT_EQ(UndoSteps(), steps) << c.what;
        EXPECT_FALSE(database->IsDirty()) << c.what;
    }
}

TEST_F(RawMaterialsPanelTest, AChangeOfNominalSizesSortsTheShownLumberByNominalSizeAgain)
{
    std::shared_ptr<CDimLumber> lumber;
    // Looks for a lumber with at least two stock rows, since sorting one row shows nothing. There
    // is no break, so the last one that fits is used.
    for (const auto& candidate : database->GetDimLumberList())
        if (candidate->GetStockRows().size() > 1)
            lumber = candidate;
    ASSERT_NE(lumber, nullptr);
    Select(lumber.get(), MaterialKind::DimLumber);
    ASSERT_EQ(tab->GetCurrentKind(), RawMaterialsPanel::GridKind::DimLumber);
    CDLSCGDM& grid = tab->GetDimLumberGDM();
    // SortBy takes a pointer to a list of columns and their number, so the single column is held
    // in a variable.
    int length = CDLSCGDM::LengthCol;
    grid.SortBy(&length, 1, 2);
    ASSERT_EQ(grid.GetSortColumn(), CDLSCGDM::LengthCol);

    // Sent as the document would send it: the flag for nominal sizes must by itself bring the
    // shown grid from its length order back to nominal size.
    panel->OnDocumentUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::NominalSizes), 0, 0, 0), true);
    EXPECT_EQ(grid.GetSortColumn(), CDLSCGDM::NomSizeCol);
    EXPECT_EQ(grid.GetSortDirection(), 1) << "ascending";

    grid.SortBy(&length, 1, 2);
    grid.ResortByNominalSize(false);
    EXPECT_EQ(grid.GetSortColumn(), CDLSCGDM::LengthCol) << "without the flag nothing happens";
    CRLSCGDM& rough = tab->GetRoughLumberGDM();
    int yield = CRLSCGDM::YieldCol;
    rough.SortBy(&yield, 1, 2);
    // Here the flag is true, so what holds the rough-lumber grid back is that another grid is on
    // show.
    rough.ResortByNominalSize(true);
    EXPECT_EQ(rough.GetSortColumn(), CRLSCGDM::YieldCol) << "a grid not shown keeps its order";
}

namespace
{
class SyncRecordingViewMgr : public StubViewMgr
{
public:
    int SyncProjectMaterials(int mode) override
    {
        // Keeps the modes in order, so the comparison with a one-element list proves both the mode
        // and that the call came once.
        modes.push_back(mode);
        return 0;
    }
    std::vector<int> modes;
};
} // namespace

// A get-latest through the tab (the menu's, or the one after offline work) brings the open
// project's materials in line with the new database.
TEST_F(DefaultDatabaseFixture, TheTabHasTheProjectsMaterialsSynchronisedAfterAGetLatest)
{
    // Declared before the tab, which is given its address, so that it outlives the tab.
    SyncRecordingViewMgr viewMgr;
    RawMaterialsPanel tab(&viewMgr, nullptr, std::make_unique<CtrlFactory>());
    // Called through the host interface, the way the view manager reaches the tab. The tab has no
    // window at this point; passing the request on to the main view manager does not need one.
    static_cast<IMaterialsViewHost&>(tab).SyncProjectMaterials();
    EXPECT_EQ(viewMgr.modes, std::vector<int>{SyncMode::AfterGetLatest});
}
