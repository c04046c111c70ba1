#include "document/CDocumentData.h"

#include "document/PartKinds.h"
#include "platform/core/Prompt.h"
#include "tests/common/FoundationTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
class CDocumentDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        folder = std::filesystem::temp_directory_path() / ("pk_docdata_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        UserPrefsBase::SetInstance(nullptr);
        std::filesystem::remove_all(folder);
    }
    CString File(const char* name) const { return CString((folder / name).wstring()); }

    FakePrefs* prefs = nullptr;
    std::filesystem::path folder;
};
} // namespace

TEST_F(CDocumentDataTest, ComponentTakesTheReadProjectsPartsWithTheirNesting)
{
    {
        CPKRDoc source;
        source.SetProjectComponentId(L"CAB");
        ProjSettings settings = source.GetProjSettings();
        settings.SetProjectName(L"Cabinet");
        source.SetProjSettings(settings);
        auto* own = new CMilledPart();
        own->SetDescription(L"Side");
        source.AppendMilledPart(own);
        auto nested = std::make_shared<CComponent>(L"DR");
        nested->SetQuantity(3);
        auto* drawer = new CMilledPart();
        drawer->SetDescription(L"Drawer front");
        drawer->SetComponent(nested);
        drawer->SetFromComponent(true);
        nested->SetMilledParts({drawer});
        source.AddComponent(nested);
        ASSERT_TRUE(source.Save(File("cabinet.pkd")));
    }
    auto component = std::make_shared<CComponent>();
    component->SetFilePath(File("cabinet.pkd"));
    CDocumentData data(component);
    ASSERT_TRUE(component->LoadFromProject(data));
    EXPECT_EQ(component->GetComponentId(), CString(L"CAB"));
    EXPECT_EQ(component->GetProjectName(), CString(L"Cabinet"));
    ASSERT_EQ(component->GetMilledParts().size(), 2u);
    const CMilledPart* side = component->GetMilledParts()[0];
    const CMilledPart* front = component->GetMilledParts()[1];
    EXPECT_EQ(side->GetComponent(), component);
    EXPECT_TRUE(side->IsFromComponent());
    EXPECT_TRUE(side->GetComponentSuffix().IsEmpty());
    EXPECT_EQ(front->GetComponentSuffix(), CString(L"DR"));
    EXPECT_EQ(front->GetQuantityMultiplier(), 3);
    EXPECT_EQ(data.GetMilledParts().GetCount(), 0u); // the component holds them now
    // Held parts refer back to their component: whoever holds a component with parts resets it.
    component->Reset();
}

TEST_F(CDocumentDataTest, UnreadableFileIsReportedAndChangesNothing)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    auto component = std::make_shared<CComponent>(L"Old");
    component->SetFilePath(File("missing.pkd"));
    {
        CDocumentData data(component);
        EXPECT_FALSE(component->LoadFromProject(data));
    }
    {
        std::ofstream(folder / "garbage.pkd") << "garbage garbage garbage";
        component->SetFilePath(File("garbage.pkd"));
        CDocumentData data(component);
        EXPECT_FALSE(component->LoadFromProject(data));
    }
    EXPECT_EQ(component->GetComponentId(), CString(L"Old"));
    EXPECT_EQ(prompts.GetQuestions().size(), 2u);
}

TEST_F(CDocumentDataTest, OwnFileIsRecognisedHoweverItsPathIsSpelt)
{
    const CString own = File("kitchen.pkd");
    std::ofstream(folder / "kitchen.pkd") << "x";
    std::filesystem::create_symlink(folder / "kitchen.pkd", folder / "link.pkd");
    const CString dotted = CString((folder / "." / "sub" / ".." / "kitchen.pkd").wstring());
    std::filesystem::create_directories(folder / "sub");
    EXPECT_TRUE(IsDocumentOwnFile(own, own));
    EXPECT_TRUE(IsDocumentOwnFile(dotted, own));
    EXPECT_TRUE(IsDocumentOwnFile(File("link.pkd"), own));
    EXPECT_FALSE(IsDocumentOwnFile(File("other.pkd"), own));
    EXPECT_FALSE(IsDocumentOwnFile(own, L""));

    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    EXPECT_TRUE(RefuseOwnFile(File("link.pkd"), own));
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_GE(prompts.GetQuestions()[0].text.Find(L"current project file may not be"), 0);
}
