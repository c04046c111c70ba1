#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CCmdTarget.h"

#include <functional>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWinAppPrivate;
class CWnd;

// CWinApp (the "windows application"): the program object, one per program, made before the
// windows. AfxWinMain starts the toolkit, runs InitInstance, the message loop while the main
// window lives, then ExitInstance.
class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Runs the message loop until the program quits; answers ExitInstance's code.
    virtual int Run();
    // The idle pass: lCount counts the passes since the last message; answers whether more
    // idle work is wanted. The base updates the main window's tool bars and other idle clients.
    virtual BOOL OnIdle(LONG lCount);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszProfileName;
    CString m_lpCmdLine;
    std::vector<CString> m_arguments; // the command line after the program's name

    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate); // owned from now on
    CDocTemplate* GetDocTemplate() const;
    // Deletes the templates with their documents; the program does it when its loop has ended.
    void DeleteDocTemplates();
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    CRecentFileList* m_pRecentFileList = nullptr;
    // Asks for a file name with the file dialog; answers FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // Asks every document to save its changes; FALSE when the user cancelled.
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;

    // Adds work to the idle pass (tool bar updates of windows other than the main one).
    void AddIdleHandler(const void* owner, std::function<void()> handler);
    void RemoveIdleHandler(const void* owner);
    // From now on the idle pass runs when the message queue empties after something happened
    // (input, a posted message), then the program sleeps until the next such event.
    void EnableIdleProcessing();
    // Runs the idle pass now.
    void RunIdlePass();

private:
    std::unique_ptr<CWinAppPrivate> d;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// The program's entry: starts the toolkit with the command line, then the program object.
int AfxWinMain(int argc, char* argv[]);
