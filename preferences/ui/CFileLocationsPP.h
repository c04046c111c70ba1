#pragma once

#include "preferences/ui/PrefsPage.h"

#include <array>
#include <functional>

// PP: property page. The folders the program uses and whether exported text files are Unicode.
class CFileLocationsPP : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 533;
    static constexpr int TitleTextId = 4665;
    static constexpr int IDC_PROJECTS = 382;
    static constexpr int IDC_IMPORT = 55;
    static constexpr int IDC_IMPORT_FORMATS = 47;
    static constexpr int IDC_EXPORT = 43;
    static constexpr int IDC_COMPONENTS = 35;
    static constexpr int IDC_RAW_MATERIALS = 100;
    static constexpr int IDC_UNICODE = 32186;
    static constexpr int FolderCount = 6;

    // Whether the raw-materials database is shared, and whether a new local raw-materials folder
    // may be taken (it tells the user why not); set up at start-up by the materials' owner.
    struct MaterialsFolderCheck
    {
        std::function<bool()> isSharing;
        std::function<bool(const CString& folder)> mayUse;
    };
    static void SetMaterialsFolderCheck(MaterialsFolderCheck check);

    explicit CFileLocationsPP(GeneralSettings& settings);

    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnKillActive() override;
    void OnOK() override;

private:
    std::array<CString, FolderCount> m_folders;
};
