#pragma once

#include "platform/ui/CPropertyPage.h"

class CPKRDoc;
class CProjSettingsSheet;

// Pg: page. When the optimizer may rotate sheet-good parts: the project's auto-rotate method.
class AdvancedProjSettingsPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32206;
    static constexpr int TitleTextId = 5203;
    static constexpr int PinnedTextId = 233;
    static constexpr int MethodRadios[] = {32127, 32128, 32129};

    AdvancedProjSettingsPg(CPKRDoc& doc, CProjSettingsSheet& sheet);
    static CDialogTemplate MakeTemplate();
    // Puts the page in its place on the project settings sheet.
    static void Register();

    // Whether the method may change: with pinned diagrams only when the user agrees to unpin them.
    bool ConfirmUnpinAll();
    int GetMethod() const { return m_method; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void Choose(int method);
    void ShowMethod();

    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    int m_method = 0;
};
