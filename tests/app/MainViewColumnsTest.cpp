#include "tests/app/RunningProgram.h"
#include "tests/common/TempFolder.h"

#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "optimize/OptimizationOptions.h"
#include "platform/core/Prompt.h"
#include "project/CComponent.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// What the three lists show of their component columns: the component, and its quantity.
struct ComponentColumns
{
    bool component = false;
    bool quantity = false;
};

// The program over a project saved with the components asked for and opened again, as a person
// opens a combined project from the File menu.
class MainViewColumns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        ASSERT_NE(program.view->GetPartsGDM(), nullptr);
    }
    void TearDown() override
    {
        // The columns chosen here are not the next test's start.
        program.view->SuppressGridStateSave();
    }
    CPKRDoc& Project() { return program.Document()->GetProject(); }
    // Saves the open project with the components and root quantity given and opens it again.
    void SaveAndOpen(int rootQuantity, const std::vector<int>& componentQuantities)
    {
        Project().GetRootComponent()->SetQuantity(rootQuantity);
        for (size_t i = 0; i < componentQuantities.size(); ++i)
        {
            auto component =
                std::make_shared<CComponent>(CString(L"C") + CString(std::to_wstring(i).c_str()));
            component->SetQuantity(componentQuantities[i]);
            Project().AddComponent(component);
        }
        const CString path = folder.File("combined.pkd");
        ASSERT_TRUE(program.Document()->DoSave(path));
        ASSERT_NE(program.app.OpenDocumentFile(path), nullptr);
        ASSERT_EQ(Project().GetComponents().size(), componentQuantities.size());
    }
    // The columns of each list, when the three agree; a failure otherwise.
    ComponentColumns Shown()
    {
        CPKRView& view = *program.view;
        const ComponentColumns parts{
            view.GetPartsGDM()->GetColumn(CPartrixGDM::ComponentCol)->IsDisplayed(),
            view.GetPartsGDM()->GetColumn(CPartrixGDM::ComponentQtyCol)->IsDisplayed()};
        const ComponentColumns otherItems{
            view.GetOtherItemsGDM()->GetColumn(CNMListGDM::ComponentCol)->IsDisplayed(),
            view.GetOtherItemsGDM()->GetColumn(CNMListGDM::ComponentQtyCol)->IsDisplayed()};
        const ComponentColumns labor{
            view.GetLaborGDM()->GetColumn(CLaborPartsGDM::ComponentCol)->IsDisplayed(),
            view.GetLaborGDM()->GetColumn(CLaborPartsGDM::ComponentQtyCol)->IsDisplayed()};
        EXPECT_TRUE(parts.component == otherItems.component && parts.component == labor.component &&
                    parts.quantity == otherItems.quantity && parts.quantity == labor.quantity)
            << "the three lists show the same component columns";
        return parts;
    }

    TempFolder folder;
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    RunningProgram program;
};
} // namespace

TEST_F(MainViewColumns, AnOpenedProjectOfItsOwnPartsKeepsTheComponentColumnsTheUserChose)
{
    for (const UINT command : {CmdId::ShowComponentColumns, CmdId::HideComponentColumns})
    {
        program.Run(command);
        const ComponentColumns before = Shown();
        SaveAndOpen(1, {});
        const ComponentColumns after = Shown();
        EXPECT_EQ(after.component, before.component) << "command " << command;
        EXPECT_EQ(after.quantity, before.quantity) << "command " << command;
    }
}

TEST_F(MainViewColumns, ACombinedProjectShowsItsComponentAndItsQuantitiesWhenAnyIsTakenMoreThanOnce)
{
    const struct
    {
        int root;
        std::vector<int> components;
        bool quantities;
    } cases[] = {
        {1, {1, 1}, false},
        {1, {1, 3}, true},
        {2, {1}, true},
        // A project taken twice needs the quantities even without components of its own.
        {2, {}, true},
    };
    for (const auto& c : cases)
    {
        program.Run(CmdId::HideComponentColumns);
        ASSERT_FALSE(Shown().component);
        SaveAndOpen(c.root, c.components);
        const ComponentColumns shown = Shown();
        EXPECT_TRUE(shown.component) << "root " << c.root << ", " << c.components.size() << " components";
        EXPECT_EQ(shown.quantity, c.quantities)
            << "root " << c.root << ", " << c.components.size() << " components";
        // The next case starts from a project of its own.
        program.Run(CmdId::FileNew);
    }
}

TEST_F(MainViewColumns, ThePartsListsRotationColumnFollowsTheProjectsRotationRule)
{
    CPartrixGDM& parts = *program.view->GetPartsGDM();
    const struct
    {
        int rotation;
        bool shown;
    } cases[] = {
        {OptimizationOptions::ManualStrict, false},
        {OptimizationOptions::AutoRotate, true},
        {OptimizationOptions::ManualIgnoreGrain, false},
    };
    for (const auto& c : cases)
    {
        Project().GetProjSettings().GetOptimizationOptions().rotationMode = c.rotation;
        SaveAndOpen(1, {});
        EXPECT_EQ(parts.GetColumn(CPartrixGDM::CanRotateCol)->IsDisplayed(), c.shown)
            << "rotation " << c.rotation;
    }
}

TEST_F(MainViewColumns, ALockedProjectKeepsItsComponentProjectsAndSaysWhy)
{
    UserPrefsBase::GetInstance()->SetBool(PrefId::AlertSkippedParts, false);
    ASSERT_TRUE(Project().Lock());
    DeliverPostedMessages();
    for (const UINT command : {CmdId::ComponentsSetup, CmdId::UpdateComponents})
    {
        // A dialog that comes up anyway is closed, so that the test goes on to say so.
        bool dialogShown = false;
        QTimer::singleShot(0, [&dialogShown] {
            if (QWidget* modal = QApplication::activeModalWidget())
            {
                dialogShown = true;
                modal->close();
            }
        });
        const size_t asked = prompts.GetQuestions().size();
        program.Run(command);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialogShown) << "command " << command;
        ASSERT_EQ(prompts.GetQuestions().size(), asked + 1) << "command " << command;
        EXPECT_GE(prompts.GetQuestions().back().text.Find(L"when the project is locked"), 0)
            << "command " << command;
    }
}
