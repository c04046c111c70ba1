#pragma once

#include "foundation/ui/CDimensionEdit.h"
#include "platform/ui/CPropertyPage.h"

class CPKRDoc;
class CProjSettingsSheet;

// Pg: page. The Notes page of the project settings: the project's notes and the picture printed
// with them.
class CProjNotesPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 532;
    static constexpr int IDC_NOTES = 370;
    static constexpr int IDC_IMAGE_CHECK = 32281;
    static constexpr int IDC_IMAGE_FILE = 32282;
    static constexpr int IDC_IMAGE_HEIGHT = 32283;
    static constexpr int IDC_IMAGE_HEIGHT_LABEL = 32284;

    CProjNotesPg(CPKRDoc& doc, CProjSettingsSheet& sheet);

    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableImageControls(bool enable);

    CProjSettingsSheet& m_sheet;
    CString m_notes;
    CString m_imageFile;
    CDimensionEdit m_imageHeight;
};
