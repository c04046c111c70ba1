/*
 * Puts the questions about the shared materials file to the user and carries out the answers. The
 * message-box class turns each question into a PromptRequest and its button into an answer, while
 * the functions in the SharedFilePrompts namespace gather texts from SharedMaterialsMgr, ask
 * through whichever prompts object they are given, and act only after consent.
 */
#include "materials/SharedFilePrompts.h"

#include "foundation/ResourceText.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/Prompt.h"

namespace
{
namespace Text
{
constexpr int CheckoutTitle = 354;
constexpr int CheckoutIntro = 355;
constexpr int StatusTitle = 389;
constexpr int StatusLabel = 390;
constexpr int CancelWarning = 393;
constexpr int ConfirmCancel = 394;
constexpr int AbortCancel = 395;
constexpr int CancelCheckoutTitle = 396;
constexpr int ReintegrationTitle = 371;
constexpr int ReintegrationPrompt = 372;
constexpr int Discard = 373;
constexpr int ReplaceMaster = 374;
constexpr int RemainOffline = 375;
constexpr int Ok = 4549;
constexpr int FirstStateText = 336;
} // namespace Text

// These numbers are the contract of AskOfflineReintegration; SharedMaterialsMgr::Reintegrate reads
// 1 and 0 the same way and takes other answers as staying offline.
constexpr int kDiscardAnswer = 1;
constexpr int kReplaceAnswer = 0;
constexpr int kRemainAnswer = 2;

// The status texts of states 0 to 7 follow each other.
CString StateText(int state)
{
    // State 3, for instance, takes text 336 + 3 = 339, so the numbering of the states and the
    // order of the texts must change together.
    return GetResourceText(Text::FirstStateText + state);
}

CString RecordText(const CheckoutInfo& info)
{
    return info.username + L"\n" + info.checkoutTime.Format(L"%c") + L"\n" + info.firstIdentification +
           L"\n" + info.secondIdentification;
}
} // namespace

CheckoutPromptAnswer PromptSharedFilePrompts::AskCheckoutRequired()
{
    PromptRequest request;
    request.caption = GetResourceText(Text::CheckoutTitle);
    request.text = GetResourceText(Text::CheckoutIntro);
    request.type = MB_OKCANCEL | MB_ICONQUESTION;
    CheckoutPromptAnswer answer;
    IPromptProvider* provider = GetPromptProvider();
    // Without a provider the answer comes from the request type alone, so the type must be set
    // before this line. The box has no place for autoCheckout, which stays false.
    const int button = provider ? provider->MessageBox(request) : DefaultPromptAnswer(request.type);
    answer.checkOut = button == IDOK;
    return answer;
}

bool PromptSharedFilePrompts::ShowNetworkStatus(const NetworkStatusPromptTexts& texts)
{
    PromptRequest request;
    request.caption = texts.caption.IsEmpty() ? GetResourceText(Text::StatusTitle) : texts.caption;
    request.text = GetResourceText(Text::StatusLabel) + L"\n" + texts.status;
    if (!texts.detail.IsEmpty())
        request.text += L"\n\n" + texts.detail;
    // With two buttons the second is the default, so pressing Enter does not confirm by accident.
    request.type = texts.firstButton.IsEmpty() ? MB_OK : MB_OKCANCEL | MB_DEFBUTTON2;
    IPromptProvider* provider = GetPromptProvider();
    const int button = provider ? provider->MessageBox(request) : DefaultPromptAnswer(request.type);
    // A box with only OK also returns IDOK, hence the test of firstButton: a plain notice never
    // counts as a confirmation.
    return !texts.firstButton.IsEmpty() && button == IDOK;
}

int PromptSharedFilePrompts::AskOfflineReintegration()
{
    PromptRequest request;
    request.caption = GetResourceText(Text::ReintegrationTitle);
    request.text = GetResourceText(Text::ReintegrationPrompt) + L"\n\n" + GetResourceText(Text::Discard) +
                   L"\n" + GetResourceText(Text::ReplaceMaster) + L"\n" +
                   GetResourceText(Text::RemainOffline);
    request.type = MB_YESNOCANCEL | MB_ICONQUESTION;
    IPromptProvider* provider = GetPromptProvider();
    switch (provider ? provider->MessageBox(request) : DefaultPromptAnswer(request.type))
    {
    case IDYES:
        return kDiscardAnswer;
    case IDNO:
        return kReplaceAnswer;
    // Cancel and any other result stay offline, the one answer that replaces neither file.
    default:
        return kRemainAnswer;
    }
}

bool SharedFilePrompts::RequestCheckout(ISharedFilePrompts& prompts)
{
    const CheckoutPromptAnswer answer = prompts.AskCheckoutRequired();
    if (!answer.checkOut)
        return false;
    // Stored before the check-out is tried, so the choice holds even if that fails;
    // GetEditPermission then checks out without asking.
    if (answer.autoCheckout)
    {
        NetworkSettings copy = GetNetworkSettings();
        copy.SetBool(NetworkSettings::EnableAutoCheckout, true);
        SharedSettingsFile::GetInstance().Store(copy);
    }
    return SharedMaterialsMgr::GetInstance().CheckOutMaster() == 0;
}

void SharedFilePrompts::ShowCheckoutInformation(ISharedFilePrompts& prompts)
{
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    NetworkStatusPromptTexts texts;
    texts.status = StateText(client.GetState());
    CheckoutInfo info;
    // When no record can be read, detail stays empty and the prompt leaves that part out.
    if (client.GetCheckoutInfo(info) == 0)
        texts.detail = RecordText(info);
    texts.secondButton = GetResourceText(Text::Ok);
    prompts.ShowNetworkStatus(texts);
}

bool SharedFilePrompts::CancelCurrentCheckout(ISharedFilePrompts& prompts)
{
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    NetworkStatusPromptTexts texts;
    texts.caption = GetResourceText(Text::CancelCheckoutTitle);
    CheckoutInfo info;
    // The holder's record is shown when it can be read, otherwise the text of the current state.
    texts.status = client.GetCheckoutInfo(info) == 0 ? RecordText(info) : StateText(client.GetState());
    texts.detail = GetResourceText(Text::CancelWarning);
    texts.firstButton = GetResourceText(Text::ConfirmCancel);
    texts.secondButton = GetResourceText(Text::AbortCancel);
    if (!prompts.ShowNetworkStatus(texts))
        return false;
    return client.ForceCancelCheckout() == 0;
}
