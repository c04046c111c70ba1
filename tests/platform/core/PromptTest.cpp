/*
 * Checks what AfxMessageBox returns with and without a prompt provider. The first test needs the
 * provider slot to be empty, so the second installs its script through a scope object that leaves
 * the slot null again. The recorded questions are read after that scope has closed.
 */
#include "platform/core/Prompt.h"

#include <gtest/gtest.h>

namespace
{

TEST(Prompt, WithoutAProviderTheDefaultButtonAnswers)
{
    ASSERT_EQ(GetPromptProvider(), nullptr);
    struct Case
    {
        UINT type;
        int answer;
    };
    // MB_DEFBUTTON2 picks the second button, so a Yes/No box answers IDNO. A default past the last
    // button falls back to the first: MB_DEFBUTTON4 on the three-button Yes/No/Cancel box gives
    // IDYES.
    const Case cases[] = {
        {MB_OK | MB_ICONWARNING, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON4, IDYES},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxMessageBox(L"Question?", c.type), c.answer) << c.type;
}

TEST(Prompt, ScriptedProviderAnswersAndRecords)
{
    CScriptedPromptProvider script({IDNO, IDCANCEL});
    {
        const CPromptProviderScope scope(&script);
        EXPECT_EQ(AfxMessageBox(L"Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION, 0xF103), IDNO);
        EXPECT_EQ(AfxMessageBox(L"Continue?", MB_OKCANCEL), IDCANCEL);
        // Both scripted answers are used up by now, so this box and the one with id 4235 make up
        // the unscripted count of 2.
        EXPECT_EQ(AfxMessageBox(L"Done.", MB_OK | MB_ICONINFORMATION), IDOK);

        CString::SetStringLoader([](UINT id, CString& text) {
            if (id != 4235)
                return false;
            text = L"This operation is not possible when the project is locked.";
            return true;
        });
        // The overload taking an id gets its text from the string loader, and the id is also
        // recorded as the help id.
        EXPECT_EQ(AfxMessageBox(4235u, MB_OK | MB_ICONWARNING), IDOK);
        CString::SetStringLoader(nullptr);
    }
    EXPECT_EQ(GetPromptProvider(), nullptr);

    const auto questions = script.GetQuestions();
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].text, L"Save changes?");
    EXPECT_EQ(questions[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(questions[0].helpId, 0xF103u);
    EXPECT_EQ(questions[1].type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(questions[2].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(questions[3].text, L"This operation is not possible when the project is locked.");
    EXPECT_EQ(questions[3].helpId, 4235u);
    EXPECT_EQ(script.GetUnscriptedCount(), 2);
}

} // namespace
