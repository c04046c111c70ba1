#pragma once

#include "platform/core/CString.h"
#include "platform/core/DialogIds.h"
#include "platform/core/Tchar.h"

#include <mutex>
#include <vector>

// Questions domain code puts to the user go through an installable provider, so they never
// depend on a window toolkit: the program installs one that shows dialogs, tests one that
// answers from a script. With none installed every question gets its default button's answer.

// Buttons.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
// Icons.
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFBUTTON4 = 0x0300;
// Modality and extras.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_HELP = 0x4000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// Answers are the standard button ids of DialogIds.h.

struct PromptRequest
{
    CString text;
    CString caption; // empty: the program's name
    UINT type = MB_OK;
    UINT helpId = 0;
};

class IPromptProvider
{
public:
    virtual ~IPromptProvider() = default;
    // Shows the question and answers the button chosen (IDOK, IDYES ...).
    virtual int MessageBox(const PromptRequest& request) = 0;
};

// Installs the provider (not owned; null removes it) and answers the one it replaces.
IPromptProvider* SetPromptProvider(IPromptProvider* provider);
IPromptProvider* GetPromptProvider();

// The buttons a type shows, in order, and the answer of its default button.
std::vector<int> PromptButtons(UINT type);
int DefaultPromptAnswer(UINT type);

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text comes from the string table; the help id defaults to the text's id.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// For tests: answers from a script, in order, and records every question. When the script
// runs out, a question gets its default answer and counts as unscripted.
class CScriptedPromptProvider : public IPromptProvider
{
public:
    CScriptedPromptProvider() = default;
    explicit CScriptedPromptProvider(std::vector<int> answers) : m_answers(std::move(answers)) {}

    int MessageBox(const PromptRequest& request) override;

    void AddAnswer(int answer);
    std::vector<PromptRequest> GetQuestions() const;
    int GetUnscriptedCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_answers;
    size_t m_next = 0;
    std::vector<PromptRequest> m_questions;
    int m_unscripted = 0;
};

// Installs a provider for the scope's lifetime and puts the previous one back after.
class CPromptProviderScope
{
public:
    explicit CPromptProviderScope(IPromptProvider* provider) : m_previous(SetPromptProvider(provider)) {}
    ~CPromptProviderScope() { SetPromptProvider(m_previous); }
    CPromptProviderScope(const CPromptProviderScope&) = delete;
    CPromptProviderScope& operator=(const CPromptProviderScope&) = delete;

private:
    IPromptProvider* m_previous;
};
