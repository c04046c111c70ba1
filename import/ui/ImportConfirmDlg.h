#pragma once

#include "platform/ui/CDialog.h"

#include <functional>

// The summary of a pending raw-materials import, with the log behind it; OK applies the merge.
// Cancel is the default button: Enter does not change the database.
class ImportConfirmDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32095;
    static constexpr int SummaryId = 32215;
    static constexpr int WarningId = 32216;
    static constexpr int DetailsId = 32330;
    // Opens a file with the desktop's program for it; false when that failed.
    using FileOpener = std::function<bool(const CString& path)>;

    ImportConfirmDlg(const CString& summary, const CString& logPath, CWnd* parent = nullptr);

    void SetFileOpener(FileOpener opener) { m_open = std::move(opener); }

protected:
    BOOL OnInitDialog() override;

private:
    void OnViewDetails();

    CString m_summary;
    CString m_logPath;
    FileOpener m_open;
};

// The dialog run modally: true when the user confirmed.
bool ConfirmPendingMaterialsImport(const CString& summary, const CString& logPath, CWnd* parent = nullptr);
