/*
 * Sends message-box questions to one provider shared by the whole process, and answers from the
 * button type when none is installed. Both message-box overloads end in the text one, which packs
 * its arguments into a request and leaves the caption empty. The scripted provider uses the same
 * default answer once its script runs out, and its mutex covers both script and records.
 */
#include "platform/core/Prompt.h"

#include <atomic>

namespace
{

std::atomic<IPromptProvider*>& Provider()
{
    // Created on first use, so a provider can be installed even from another file's static
    // initialization. The atomic covers the pointer alone: a provider must outlive calls already
    // running on it.
    static std::atomic<IPromptProvider*> provider{nullptr};
    return provider;
}

} // namespace

IPromptProvider* SetPromptProvider(IPromptProvider* provider)
{
    return Provider().exchange(provider);
}

IPromptProvider* GetPromptProvider()
{
    return Provider().load();
}

std::vector<int> PromptButtons(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    // Unlisted types get a single OK, so the list is never empty and DefaultPromptAnswer may call
    // front().
    default:
        return {IDOK};
    }
}

int DefaultPromptAnswer(UINT type)
{
    const std::vector<int> buttons = PromptButtons(type);
    // MB_DEFBUTTON2 (0x0100) gives index 1, which is IDNO for MB_YESNO; MB_DEFBUTTON3 gives 2,
    // past its two buttons, so IDYES.
    const size_t index = (type & MB_DEFMASK) >> 8;
    // A default beyond the buttons shown falls back to the first, as the system does.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    PromptRequest request;
    request.text = lpszText;
    request.type = nType;
    request.helpId = nIDHelp;
    IPromptProvider* provider = GetPromptProvider();
    if (!provider)
        return DefaultPromptAnswer(nType);
    return provider->MessageBox(request);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

int CScriptedPromptProvider::MessageBox(const PromptRequest& request)
{
    const std::lock_guard lock(m_mutex);
    // Recorded before an answer is picked, so unscripted questions are listed too.
    m_questions.push_back(request);
    if (m_next < m_answers.size())
        return m_answers[m_next++];
    ++m_unscripted;
    return DefaultPromptAnswer(request.type);
}

void CScriptedPromptProvider::AddAnswer(int answer)
{
    const std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

std::vector<PromptRequest> CScriptedPromptProvider::GetQuestions() const
{
    const std::lock_guard lock(m_mutex);
    return m_questions;
}

int CScriptedPromptProvider::GetUnscriptedCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_unscripted;
}
