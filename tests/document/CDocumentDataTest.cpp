/*
 * Saves small projects into a temporary folder and reads them back into a component through
 * CDocumentData, checking which parts, names and nesting arrive and what a failed read leaves
 * behind. Each read takes the same path: a component gets a file path, a CDocumentData is built on
 * that component and a set of services, and LoadFromProject moves the contents over. The services
 * decide which optimization block the reader makes, so ResultsBlock can play a block whose stored
 * format differs from that of a manager of nothing.
 */
#include "document/CDocumentData.h"

#include "document/IOptimizationBlock.h"
#include "document/PartKinds.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CSheetGoodEx.h"
#include "materials/PinnedItemsRegistry.h"
#include "platform/core/Prompt.h"
#include "tests/common/FoundationTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The block of a manager that kept results: its own format, which a manager of nothing refuses as
// damage, and a registry that tells whether a pinned diagram uses something.
class ResultsBlock : public IOptimizationBlock
{
public:
    // Stored ahead of the flag and compared on reading; a block that reads another value ends up
    // unpinned instead of failing.
    static constexpr int Format = 77;
    explicit ResultsBlock(bool pinned = false) : m_pinned(pinned) {}

    // Both directions share this method, so the two integers must be read in the order they are
    // written. On reading, the stored flag replaces the one given to the constructor, which lets a
    // block made with false become pinned.
    void Serialize(ArchiveWrapper& ar, bool, const std::shared_ptr<IdentityMapper>&) override
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(Format).WriteInt(m_pinned ? 1 : 0);
            return;
        }
        int format = 0;
        int pinned = 0;
        ar.ReadInt(format).ReadInt(pinned);
        m_pinned = format == Format && pinned != 0;
        // The registry gets its entry on the reading side alone; a block made with true and merely
        // stored keeps an empty registry.
        if (m_pinned)
            m_registry.AddMaterialUse(std::make_shared<CSheetGoodEx>(L"Birch ply"), 1);
    }
    const PinnedItemsRegistry* GetPinnedItemsRegistry() const override { return &m_registry; }

private:
    bool m_pinned;
    PinnedItemsRegistry m_registry;
};

ProjectServices ResultsServices(bool pinned)
{
    ProjectServices services;
    // The flag is captured by value, so the factory stays valid after this function returns, and
    // each call makes a new block.
    services.makeOptimization = [pinned] { return std::make_unique<ResultsBlock>(pinned); };
    return services;
}

class CDocumentDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        // The process id keeps test processes that run at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("pk_docdata_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        UserPrefsBase::SetInstance(nullptr);
        // The next test of this process gets the same folder name, so leftovers would otherwise
        // reach it.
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
        // The source document ends with this block; what the component receives later comes from
        // the file.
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
    CDocumentData data(component, ProjectServices{});
    ASSERT_TRUE(component->LoadFromProject(data));
    EXPECT_EQ(component->GetComponentId(), CString(L"CAB"));
    EXPECT_EQ(component->GetProjectName(), CString(L"Cabinet"));
    ASSERT_EQ(component->GetMilledParts().size(), 2u);
    const CMilledPart* side = component->GetMilledParts()[0];
    const CMilledPart* front = component->GetMilledParts()[1];
    // Both parts now belong to the reading component. The project's own part has an empty suffix,
    // while the drawer front keeps its nested component's id DR as suffix and that component's
    // quantity 3 as multiplier.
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
        CDocumentData data(component, ProjectServices{});
        EXPECT_FALSE(component->LoadFromProject(data));
    }
    {
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before it is read.
        std::ofstream(folder / "garbage.pkd") << "garbage garbage garbage";
        component->SetFilePath(File("garbage.pkd"));
        CDocumentData data(component, ProjectServices{});
        EXPECT_FALSE(component->LoadFromProject(data));
    }
    // The id given at construction has survived both failures, each of which raised one message.
    EXPECT_EQ(component->GetComponentId(), CString(L"Old"));
    EXPECT_EQ(prompts.GetQuestions().size(), 2u);
}

TEST_F(CDocumentDataTest, OwnFileIsRecognisedHoweverItsPathIsSpelt)
{
    const CString own = File("kitchen.pkd");
    std::ofstream(folder / "kitchen.pkd") << "x";
    std::filesystem::create_symlink(folder / "kitchen.pkd", folder / "link.pkd");
    const CString dotted = CString((folder / "." / "sub" / ".." / "kitchen.pkd").wstring());
    // The folder has to exist before the comparison, because the file system cannot resolve
    // "sub/.." through a missing folder.
    std::filesystem::create_directories(folder / "sub");
    EXPECT_TRUE(IsDocumentOwnFile(own, own));
    EXPECT_TRUE(IsDocumentOwnFile(dotted, own));
    EXPECT_TRUE(IsDocumentOwnFile(File("link.pkd"), own));
    // No other.pkd is created, so this covers a path with no file behind it, and the next line an
    // empty document path. Neither counts as the own file.
    EXPECT_FALSE(IsDocumentOwnFile(File("other.pkd"), own));
    EXPECT_FALSE(IsDocumentOwnFile(own, L""));

    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    EXPECT_TRUE(RefuseOwnFile(File("link.pkd"), own));
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    // Find gives the position of the text or -1, so any result from 0 up means the message
    // contains it.
    EXPECT_GE(prompts.GetQuestions()[0].text.Find(L"current project file may not be"), 0);
}

TEST_F(CDocumentDataTest, AnOptimizedProjectReadsWithTheOpenProjectsBlocksAndTellsOfPinnedDiagrams)
{
    for (const bool pinned : {false, true})
    {
        SCOPED_TRACE(pinned);
        {
            CPKRDoc source(ResultsServices(pinned));
            source.SetProjectComponentId(L"CAB");
            auto* part = new CMilledPart();
            part->SetDescription(L"Side");
            source.AppendMilledPart(part);
            ASSERT_TRUE(source.Save(File("optimized.pkd")));
        }
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        auto component = std::make_shared<CComponent>();
        component->SetFilePath(File("optimized.pkd"));
        {
            // Read by a manager of nothing, the kept results are damage.
            CDocumentData plain(component, ProjectServices{});
            EXPECT_FALSE(component->LoadFromProject(plain));
            // Counting the one refusal here lets the check after the successful read show that it
            // added no message.
            EXPECT_EQ(prompts.GetQuestions().size(), 1u);
        }
        // These services make an unpinned block, so the pinned answer in the second round can come
        // only from the flag stored in the file.
        CDocumentData data(component, ResultsServices(false));
        ASSERT_TRUE(component->LoadFromProject(data));
        EXPECT_EQ(prompts.GetQuestions().size(), 1u) << "no further message";
        EXPECT_EQ(component->GetComponentId(), CString(L"CAB"));
        EXPECT_EQ(component->GetMilledParts().size(), 1u);
        EXPECT_EQ(component->SourceHasPinnedDiagrams(), pinned);
        EXPECT_EQ(data.HasPinnedDiagrams(), pinned);
        component->Reset();
    }
}
