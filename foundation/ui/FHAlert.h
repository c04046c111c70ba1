#pragma once

#include "platform/ui/CDialog.h"

// FH: the maker's prefix of the program's own small controls. A message with a "Don't remind me
// again" box, OK, and a Cancel button kept hidden unless a derived alert shows it.
class FHAlert : public CDialog
{
public:
    static constexpr UINT TemplateId = 32039;
    static constexpr int MessageId = 32237;
    static constexpr int DontRemindId = 75;

    explicit FHAlert(const CString& message, CWnd* parent = nullptr);

    // Whether the box was ticked when OK was pressed; false after Cancel.
    bool GetDontRemind() const { return m_dontRemind; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_message;
    bool m_dontRemind = false;
};
