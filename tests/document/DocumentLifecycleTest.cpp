/*
 * Exercises the free functions of DocumentLifecycle: the name a save prompt shows, how its answer
 * is mapped, what becomes of a reduced-edition file, and the file name offered on a first save.
 * Questions go to a scripted provider instead of a user, and the test that needs real files keeps
 * them in a temporary folder removed at its end.
 */
#include "document/DocumentLifecycle.h"

#include "platform/core/DialogIds.h"
#include "platform/core/Prompt.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace DocumentLifecycle;

namespace
{
// The process id keeps two test runs apart, but two Folder objects alive in one process share one
// directory, and the first destroyed removes it for both.
class Folder
{
public:
    Folder() : m_path(std::filesystem::temp_directory_path() / ("pk_doc_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    CString File(const std::string& name, bool create = false) const
    {
        // The unnamed stream closes at the end of this statement, so the file is on disk before
        // the path is returned.
        if (create)
            std::ofstream(m_path / name) << "x";
        return CString(std::wstring((m_path / name).wstring()));
    }

private:
    std::filesystem::path m_path;
};
} // namespace

TEST(DocumentLifecycle, SaveChangesNamesTheFileTheTitleOrUntitled)
{
    EXPECT_EQ(SaveChangesName(L"/jobs/Kitchen.pkd", L"ignored"), CString(L"Kitchen"));
    EXPECT_EQ(SaveChangesName(L"", L"Bath.pkd"), CString(L"Bath.pkd"));
    EXPECT_EQ(SaveChangesName(L"", L""), CString(L"Untitled"));
}

TEST(DocumentLifecycle, SaveChangesAnswersThroughThePrompt)
{
    CScriptedPromptProvider prompts({IDYES, IDNO, IDCANCEL});
    CPromptProviderScope scope(&prompts);
    EXPECT_EQ(AskSaveChanges(L"Kitchen"), SaveChangesAnswer::Save);
    EXPECT_EQ(AskSaveChanges(L"Kitchen"), SaveChangesAnswer::Discard);
    EXPECT_EQ(AskSaveChanges(L"Kitchen"), SaveChangesAnswer::Cancel);
    const auto questions = prompts.GetQuestions();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].text, CString(L"Save changes to Kitchen?"));
    EXPECT_EQ(questions[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(questions[0].helpId, SaveChangesHelpId);
}

TEST(DocumentLifecycle, ReducedEditionFileBecomesAProjectBesideItUnlessThatNameIsTaken)
{
    Folder folder;
    const CString reduced = folder.File("Shop.PKDE", true);
    TakeOver free = TakeOverReducedEdition(reduced);
    EXPECT_TRUE(free.applies);
    EXPECT_EQ(free.title, CString(L"Shop.pkd"));
    EXPECT_EQ(free.path, folder.File("Shop.pkd"));

    // Creating the project file occupies the name: the title stays Shop.pkd, but no path is given.
    folder.File("Shop.pkd", true);
    TakeOver taken = TakeOverReducedEdition(reduced);
    EXPECT_TRUE(taken.applies);
    EXPECT_EQ(taken.title, CString(L"Shop.pkd"));
    EXPECT_TRUE(taken.path.IsEmpty()); // the next save asks for a name

    EXPECT_FALSE(TakeOverReducedEdition(folder.File("Shop.pkd")).applies);
}

TEST(DocumentLifecycle, FirstSaveProposesTheTitleUpToTheFirstAwkwardCharacter)
{
    EXPECT_EQ(ProposedFileName(L"Untitled", L".pkd"), CString(L"Untitled.pkd"));
    // The space ends the name, so Big job #2 gives Big plus the extension.
    EXPECT_EQ(ProposedFileName(L"Big job #2", L".pkd"), CString(L"Big.pkd"));
    EXPECT_EQ(ProposedFileName(L"a%b;c", L".pkd"), CString(L"a.pkd"));
}
