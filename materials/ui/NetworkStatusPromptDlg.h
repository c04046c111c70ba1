#pragma once

#include "materials/SharedFilePrompts.h"
#include "platform/ui/CDialog.h"

// Shows the state of the shared raw-materials file and who holds it, with one or two buttons:
// the first ends the dialog with OK, the second (or the close box) with Cancel.
class NetworkStatusPromptDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32071;
    static constexpr int StatusLabelId = 32273;
    static constexpr int StatusId = 32272;
    static constexpr int DetailId = 32274;
    static constexpr int FirstButtonId = 32275;
    static constexpr int SecondButtonId = 32276;

    explicit NetworkStatusPromptDlg(const NetworkStatusPromptTexts& texts, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    NetworkStatusPromptTexts m_texts;
};
