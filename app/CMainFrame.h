#pragma once

#include "import/ClipboardCaptureMgr.h"
#include "platform/commandbars/CXTPFrameWnd.h"
#include "platform/commandbars/CXTPStatusBar.h"

#include <functional>
#include <memory>

class CXTPControlComboBox;
class SplashScreen;
class CaptureToolbarFilters;
class CXTPToolBar;
class QObject;

// The program's main window: the menu bar, the standard, clipboard-capture and shared-materials
// tool bars, the status bar and the main view; it keeps its placement and bar layout between
// runs and watches the clipboard for the clipboard capture.
class MainTabKeys;

class CMainFrame : public CXTPFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    static constexpr UINT WM_COMMANDLINE_IMPORT = 0x800B;
    static constexpr UINT WM_DOCUMENT_LOAD_FAILED = 0x800C;
    static constexpr UINT WM_REFRESH_COMMAND_BARS = 0x8011;
    static constexpr LPCTSTR BarLayoutName = L"PKR_CommandBars";
    static constexpr int LargeIconSize = 24;
    static constexpr int SmallIconSize = 16;

    CMainFrame();
    ~CMainFrame() override;

    // Set from the first step of closing; cleared again when the user cancels the close.
    bool IsClosing() const { return m_closing; }
    CXTPToolBar* GetStandardToolBar() const { return m_standardBar; }
    CXTPToolBar* GetCaptureBar() const { return m_captureBar; }
    CXTPToolBar* GetSharedToolBar() const { return m_sharedBar; }
    CXTPControlComboBox* GetImportFormatChooser() const { return m_importFormats; }
    CXTPStatusBar& GetStatusBar() { return m_statusBar; }
    // The clipboard capture of the program, and the capture bar's list of formats as it fills it.
    ClipboardCaptureMgr& GetClipboardCaptureMgr() { return m_captureMgr; }
    ICaptureToolbar* GetCaptureToolbar();

    // Every change of the clipboard's contents goes to the clipboard capture, and to a listener.
    void SetClipboardListener(std::function<void()> listener) { m_clipboardListener = std::move(listener); }
    int GetClipboardChangeCount() const { return m_clipboardChanges; }
    void OnClipboardChanged();

    void ActivateFrame(int nCmdShow = -1) override;
    // The status-bar prompt of a command, in the program's language.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) override;
    // Turns large icons on or off for every bar at once.
    void ApplyLargeIcons(bool large);
    // Ends the "Loading..." window shown from the frame's creation until the view has its panels.
    void CloseSplash();
    bool IsSplashShown() const { return m_splash != nullptr; }
    // Shows the main tab that many places on (negative: back), wrapping at the ends, as a click on
    // it does: the shown tab's panel may refuse to be left.
    void SwitchMainTab(int step);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnClose() override;
    void OnDestroy() override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;

private:
    CXTPToolBar* AddToolBar(LPCTSTR title, UINT resource, UINT icons16, UINT icons24);
    void MapBarCommands();
    // Ctrl+Tab and Ctrl+PgDn go to the next main tab, Ctrl+Shift+Tab and Ctrl+PgUp back.
    void MapTabKeys();
    // A translated program shows its menus' names in its language.
    void CaptionMenuBar();
    void ToggleBar(CXTPToolBar* bar);
    void SavePlacement();
    void SaveBarLayout();

    CXTPStatusBar m_statusBar;
    bool m_placementRestored = false;
    bool m_closing = false;
    CXTPToolBar* m_standardBar = nullptr;
    CXTPToolBar* m_captureBar = nullptr;
    CXTPToolBar* m_sharedBar = nullptr;
    CXTPControlComboBox* m_importFormats = nullptr;
    ClipboardCaptureMgr m_captureMgr;
    std::unique_ptr<CaptureToolbarFilters> m_captureFilters;
    QObject* m_clipboardWatch = nullptr;
    MainTabKeys* m_tabKeys = nullptr;
    std::function<void()> m_clipboardListener;
    int m_clipboardChanges = 0;
    std::unique_ptr<SplashScreen> m_splash;
};
