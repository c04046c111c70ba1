#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"

#include <memory>

class CXTPCommandBar;
class CXTPControls;
struct CXTPControlView;

// A control of a command bar: a button by default, bound to a command id. It holds what it
// shows (caption, shortcut text, tooltip, description, icon, enabled and checked states); the
// bar shows it on Qt and clicking it sends the id to the bar's frame as WM_COMMAND.
class CXTPControl
{
public:
    explicit CXTPControl(XTPControlType type = xtpControlButton);
    virtual ~CXTPControl();
    CXTPControl(const CXTPControl&) = delete;
    CXTPControl& operator=(const CXTPControl&) = delete;

    XTPControlType GetType() const { return m_type; }
    UINT GetID() const { return m_nID; }
    void SetID(UINT nID);
    int GetIndex() const;
    CXTPCommandBar* GetParent() const { return m_pParent; }
    CXTPControls* GetControls() const;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption);
    CString GetShortcutText() const { return m_strShortcutText; }
    void SetShortcutText(LPCTSTR lpszShortcutText);
    CString GetTooltip() const { return m_strTooltip; }
    void SetTooltip(LPCTSTR lpszTooltip);
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR lpszDescription);
    // "description\ntooltip", as a command's string holds them; without a line break the text
    // is both.
    void SetPrompt(LPCTSTR lpszPrompt);
    CString GetPrompt() const;

    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked);
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible);
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    // A separator before the control.
    void SetBeginGroup(BOOL bBeginGroup);
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    XTPButtonStyle GetStyle() const { return m_buttonStyle; }
    void SetStyle(XTPButtonStyle buttonStyle);
    // The image manager's icon shown: the command id's unless set.
    int GetIconId() const { return m_nIconId > 0 ? m_nIconId : static_cast<int>(m_nID); }
    void SetIconId(int nIconId);
    // Width in pixels; 0 keeps the natural width.
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth);

    // Runs the control's command (a click).
    virtual void OnExecute();
    // Shows the control's state on its Qt side.
    virtual void Refresh();

    CXTPControlView* GetView() const { return m_pView.get(); }

protected:
    XTPControlType m_type;
    CXTPCommandBar* m_pParent = nullptr;
    UINT m_nID = 0;
    CString m_strCaption;
    CString m_strShortcutText;
    CString m_strTooltip;
    CString m_strDescription;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bVisible = TRUE;
    BOOL m_bBeginGroup = FALSE;
    DWORD m_dwFlags = 0;
    XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
    int m_nIconId = 0;
    int m_nWidth = 0;

    // Has the bar rebuild its Qt side (the control came, went or regrouped).
    void Restructure();

private:
    friend class CXTPControls;
    std::unique_ptr<CXTPControlView> m_pView;
};

class CXTPControlButton : public CXTPControl
{
public:
    CXTPControlButton() : CXTPControl(xtpControlButton) {}
};
