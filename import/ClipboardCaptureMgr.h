#pragma once

#include "platform/core/CString.h"

#include <functional>
#include <vector>

class IPartsImportView;

// The capture tool bar's drop-down list of stored parts formats.
class ICaptureToolbar
{
public:
    virtual ~ICaptureToolbar() = default;
    // Empties the list and fills it with the names, in that order.
    virtual void SetFilterNames(const std::vector<CString>& names) = 0;
    // The entry at that index becomes the chosen one; -1 chooses none.
    virtual void SelectFilter(int index) = 0;
    // The chosen entry's text; empty when none is chosen.
    virtual CString GetSelectedFilter() const = 0;
};

// What the capture asks of the main view besides what a parts import asks.
class ICaptureHost
{
public:
    virtual ~ICaptureHost() = default;
    virtual IPartsImportView& GetImportView() = 0;
    // The command bars follow the clipboard's new contents.
    virtual void UpdateCommandBars() = 0;
    // The keyboard goes back to the list of the current main tab.
    virtual void FocusCurrentPanel() = 0;
};

// Decides when the clipboard is captured: on demand, or on every change while auto-capture is on.
// Each capture is a parts import of the clipboard text with the stored format chosen in the tool
// bar, without the wizard. One per program; auto-capture starts off in every run.
class ClipboardCaptureMgr
{
public:
    // Runs one capture import with the named stored format; automatic when a clipboard change
    // started it.
    using CaptureRunner = std::function<void(IPartsImportView&, const CString& formatName, bool automatic)>;

    ClipboardCaptureMgr();
    // Tests run their own captures.
    explicit ClipboardCaptureMgr(CaptureRunner runner);

    // A private clipboard format of the program's own grids: changes carrying it are not captured.
    void AddOwnFormat(const CString& formatName);
    void Attach(ICaptureToolbar* toolbar, ICaptureHost* host);

    void FillFilterList();
    // The stored formats changed: the list is filled again and auto-capture checked again.
    void Refresh();
    CString GetSelectedFilter() const;
    // Auto-capture goes off, with a message, when no format is chosen or the chosen one does not
    // load; nothing happens while it is off.
    void ValidateAutoCapture();
    void ToggleAutoCapture();
    // The program is about to put data on the clipboard itself.
    void SuspendAutoCapture();
    void CaptureNow();
    void OnClipboardChanged();
    bool IsAutoCaptureOn() const { return m_autoCapture; }
    static void TogglePlaySounds();
    static void ToggleShowSummary();

private:
    bool ChosenFormatLoads(const CString& name) const;
    void ShowWarning(const CString& text);
    bool OwnFormatOnClipboard();

    CaptureRunner m_runner;
    bool m_autoCapture = false;
    bool m_handling = false;
    std::vector<CString> m_ownFormats;
    ICaptureToolbar* m_toolbar = nullptr;
    ICaptureHost* m_host = nullptr;
};
