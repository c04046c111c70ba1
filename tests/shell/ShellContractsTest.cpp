#include "foundation/ResourceText.h"
#include "shell/IMainPanel.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewFactoryRegistry.h"
#include "shell/ViewType.h"
#include "tests/common/UiTestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
TEST(ViewType, EveryTabHasItsCaption)
{
    const struct
    {
        int viewType;
        const wchar_t* caption;
    } cases[] = {{ViewType::Parts, L"Parts"},     {ViewType::OtherItems, L"Other Items"},
                 {ViewType::Labor, L"Labor"},     {ViewType::Layouts, L"Layouts"},
                 {ViewType::BOM, L"B.O.M."},      {ViewType::Reports, L"Reports"},
                 {ViewType::Pricing, L"Pricing"}, {ViewType::RawMaterials, L"Raw Materials"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetResourceText(ViewType::TabTextId(c.viewType)), CString(c.caption)) << c.viewType;
    // The values that are not tabs have no caption and give 0 instead of a text id.
    EXPECT_EQ(ViewType::TabTextId(ViewType::None), 0);
    EXPECT_EQ(ViewType::TabTextId(ViewType::Count), 0);
}

// Counts its living objects in an int owned by the test, which must outlive every dialog.
class Dialog : public fhvm::IView
{
public:
    explicit Dialog(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Dialog() override { --*m_alive; }
    CWnd* parent = nullptr;

private:
    int* m_alive;
};

TEST(ViewFactoryRegistry, CreatesByNameAndRefusesUnknownNames)
{
    ViewFactoryRegistry registry;
    int alive = 0;
    registry.Register("IImportWizardView", [&alive](CWnd* parent) {
        auto dialog = std::make_shared<Dialog>(&alive);
        dialog->parent = parent;
        return dialog;
    });
    EXPECT_TRUE(registry.IsRegistered("IImportWizardView"));
    // Names are matched by case, so the same letters in lower case are unknown.
    EXPECT_FALSE(registry.IsRegistered("iimportwizardview"));

    auto first = registry.Create("IImportWizardView", nullptr);
    auto second = registry.Create("IImportWizardView", nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(alive, 2);
    // The count drops at once, which shows that the registry keeps no reference to the views it
    // creates.
    first.reset();
    EXPECT_EQ(alive, 1);

    EXPECT_THROW(registry.Create("IMaterialsExportView", nullptr), std::out_of_range);

    // A second registration replaces the first.
    registry.Register("IImportWizardView", [](CWnd*) { return std::shared_ptr<fhvm::IView>(); });
    // A null from a registered factory is passed on to the caller; only an unknown name throws.
    EXPECT_EQ(registry.Create("IImportWizardView", nullptr), nullptr);
}

// The least a panel can be: it reports the view type it was given and does nothing else, so the
// test can tell which factory made it.
class Panel : public IMainPanel
{
public:
    explicit Panel(int viewType) : m_viewType(viewType) {}
    int GetViewType() const override { return m_viewType; }
    void Create(CWnd*, const CRect&) override {}
    void Show(int) override {}
    void Place(const CRect&) override {}
    void OnDocumentUpdate(const UpdateHint&, bool) override {}

private:
    int m_viewType;
};

TEST(MainPanelFactories, MakesOnlyTheRegisteredTabs)
{
    MainPanelFactories factories;
    factories.Register(ViewType::Layouts,
                       [](IViewMgr*, IDoc*) { return std::make_unique<Panel>(ViewType::Layouts); });
    // Count is the end mark and not a tab, so this registration has no effect and Has stays false
    // for it below.
    factories.Register(ViewType::Count,
                       [](IViewMgr*, IDoc*) { return std::make_unique<Panel>(ViewType::Count); });

    IViewMgr* none = nullptr;
    EXPECT_TRUE(factories.Has(ViewType::Layouts));
    EXPECT_FALSE(factories.Has(ViewType::Reports));
    EXPECT_FALSE(factories.Has(ViewType::Count));
    EXPECT_FALSE(factories.Has(ViewType::None));
    // Null manager and document are fine here because the registered factory ignores both
    // arguments.
    const auto panel = factories.Make(ViewType::Layouts, none, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetViewType(), ViewType::Layouts);
    // Panel does not override CanLeaveTab, so this is the answer of the base class.
    EXPECT_TRUE(panel->CanLeaveTab());
    EXPECT_EQ(factories.Make(ViewType::Reports, none, nullptr), nullptr);
}
} // namespace
