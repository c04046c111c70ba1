/*
 * Runs the check-out questions put to the user and checks what each answer does to the shared
 * master. The flow tests use a live client on temporary folders with FakePrompts in place of the
 * dialogs; the last test turns that round and drives PromptSharedFilePrompts itself with scripted
 * button answers. In both, answers have to be set up before the request, because they are read
 * during the call.
 */
#include "materials/SharedFilePrompts.h"

#include "SharedClientSupport.h"
#include "foundation/ResourceText.h"

namespace
{
// Replies from its public fields and keeps the texts of each status prompt, so a test can change
// the answer between two calls on the same object.
class FakePrompts : public ISharedFilePrompts
{
public:
    CheckoutPromptAnswer checkout;
    bool statusAnswer = false;
    std::vector<NetworkStatusPromptTexts> shown;
    CheckoutPromptAnswer AskCheckoutRequired() override { return checkout; }
    bool ShowNetworkStatus(const NetworkStatusPromptTexts& texts) override
    {
        shown.push_back(texts);
        return statusAnswer;
    }
    int AskOfflineReintegration() override { return 2; }
};
} // namespace

using SharedFilePromptFlows = SharedClientFixture;

TEST_F(SharedFilePromptFlows, CancellingTheCheckoutPromptWithTheBoxTickedChangesNothing)
{
    StartClient();
    FakePrompts asked;
    // Declined with the box ticked: the tick alone must not turn on automatic check-out.
    asked.checkout = {false, true};
    EXPECT_FALSE(SharedFilePrompts::RequestCheckout(asked));
    EXPECT_FALSE(GetNetworkSettings().GetBool(NetworkSettings::EnableAutoCheckout));
    EXPECT_FALSE(SharedMaterialsMgr::GetInstance().IsCheckedOutToMe());

    asked.checkout = {true, true};
    EXPECT_TRUE(SharedFilePrompts::RequestCheckout(asked));
    EXPECT_TRUE(GetNetworkSettings().GetBool(NetworkSettings::EnableAutoCheckout));
    EXPECT_TRUE(SharedMaterialsMgr::GetInstance().IsCheckedOutToMe());
}

TEST_F(SharedFilePromptFlows, ACheckoutIsCancelledOnlyAfterConfirmation)
{
    SharedMaterialsMgr& client = StartClient();
    OtherPc other(*this);
    ASSERT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"Office")),
              vaultkeep::fsm_ok);
    FakePrompts asked;
    // statusAnswer is still false, so Sam's check-out stands and the client's own attempt returns
    // 1.
    EXPECT_FALSE(SharedFilePrompts::CancelCurrentCheckout(asked));
    EXPECT_EQ(client.CheckOutMaster(), 1);
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].caption, GetResourceText(396));
    EXPECT_EQ(asked.shown[0].firstButton, GetResourceText(394));
    EXPECT_NE(asked.shown[0].status.Find(L"Sam"), -1);
    asked.statusAnswer = true;
    EXPECT_TRUE(SharedFilePrompts::CancelCurrentCheckout(asked));
    EXPECT_EQ(client.CheckOutMaster(), 0);

    // The master is the client's own by now, and this prompt is information with a single button,
    // hence the empty first text.
    SharedFilePrompts::ShowCheckoutInformation(asked);
    EXPECT_TRUE(asked.shown.back().firstButton.IsEmpty());
    EXPECT_EQ(asked.shown.back().secondButton, GetResourceText(4549));
}

TEST(SharedFileMessageBoxes, AnswersMapToTheDialogsAnswers)
{
    PromptSharedFilePrompts boxes;
    // Used up in order: yes, no, cancel give 1, 0, 2; OK and cancel give true and false; the last
    // OK closes the status prompt.
    CScriptedPromptProvider provider({IDYES, IDNO, IDCANCEL, IDOK, IDCANCEL, IDOK});
    CPromptProviderScope scope(&provider);
    EXPECT_EQ(boxes.AskOfflineReintegration(), 1);
    EXPECT_EQ(boxes.AskOfflineReintegration(), 0);
    EXPECT_EQ(boxes.AskOfflineReintegration(), 2);
    EXPECT_TRUE(boxes.AskCheckoutRequired().checkOut);
    EXPECT_FALSE(boxes.AskCheckoutRequired().checkOut);
    // A status prompt without a first button is a single OK button, and answers "second".
    NetworkStatusPromptTexts texts;
    texts.status = L"Online.";
    texts.secondButton = L"OK";
    EXPECT_FALSE(boxes.ShowNetworkStatus(texts));
    const auto questions = provider.GetQuestions();
    EXPECT_EQ(questions.back().type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(questions.back().caption, GetResourceText(389));
}
