#pragma once

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"

// Conf: confirmation. The DXF export's folder prompt: the message, a "remember my answer" box,
// OK, Cancel, Help, and a button that closes it as OK does and asks for the settings sheet.
class DxfFolderConfDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32016;
    static constexpr int MessageId = 32130;
    static constexpr int CheckId = 32131;
    static constexpr int HelpId = 9;
    static constexpr int ChangeSettingsId = 6131;
    static constexpr int HelpContext = 137202;

    DxfFolderConfDlg(const CString& caption, const CString& checkText, const CString& message,
                     CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    bool IsChangeSettingsChosen() const { return m_changeSettings; }
    // Whether the box was ticked when the prompt closed as OK; false after Cancel.
    bool GetChecked() const { return m_checked; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void AddChangeSettingsButton();

    CString m_caption;
    CString m_checkText;
    CString m_message;
    bool m_checked = false;
    bool m_changeSettings = false;
    CButton m_changeSettingsButton;
};
