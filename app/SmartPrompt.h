#pragma once

#include "platform/ui/CDialog.h"

// A message with a title, a check box and OK, Cancel and Help; its texts by number or, for the
// message, as text.
class SmartPrompt : public CDialog
{
public:
    static constexpr UINT TemplateId = 32016;
    static constexpr int MessageId = 32130;
    static constexpr int CheckId = 32131;
    static constexpr int HelpId = 9;

    explicit SmartPrompt(CWnd* parent = nullptr);

    void SetTitleTextId(int id) { m_titleId = id; }
    // 0: the message text is shown.
    void SetMessageTextId(int id) { m_messageId = id; }
    void SetMessageText(const CString& text) { m_message = text; }
    void SetCheckTextId(int id) { m_checkId = id; }
    // Whether the box was ticked when OK was pressed; false after Cancel.
    bool GetChecked() const { return m_checked; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_titleId = 0;
    int m_messageId = 0;
    int m_checkId = 0;
    CString m_message;
    bool m_checked = false;
};
