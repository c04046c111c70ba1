#pragma once

#include "materials/MaterialsBackup.h"
#include "platform/ui/CDialog.h"

// CMatBackupDlg: the materials (Mat) backup dialog (Dlg). Asks for the folder of a backup copy,
// a restore or the reduced copy of the raw-materials database.
class CMatBackupDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 97;
    static constexpr int PromptId = 518;
    static constexpr int FolderId = 517;
    static constexpr int BrowseId = 519;
    static constexpr int HelpId = 57670;
    static constexpr UINT HelpCommand = 32651;

    // Offers the folder last used for a backup or restore.
    CMatBackupDlg(bool saveMode, bool reducedCopy, CWnd* parent = nullptr);

    // The folder chosen, ending with a separator, once DoModal answered IDOK.
    const CString& GetFolder() const { return m_folder; }
    void SetFolder(const CString& folder) { m_folder = folder; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_folder;
    bool m_saveMode;
    bool m_reducedCopy;
};

// The backup commands' folder question as the dialog.
class BackupFolderDialogPrompt : public IMaterialsBackupFolderPrompt
{
public:
    explicit BackupFolderDialogPrompt(CWnd* parent = nullptr) : m_parent(parent) {}
    bool ChooseFolder(bool saveMode, bool reducedCopy, CString& folder) override;

private:
    CWnd* m_parent;
};
