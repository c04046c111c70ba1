#pragma once

#include "export/DxfExporter.h"

class CWnd;
class UserPrefsBase;

// The DXF export's questions and messages as the program's dialogs: the folder prompt, the
// settings sheet, information boxes and the wait cursor.
class DialogDxfExportHost : public IDxfExportHost
{
public:
    explicit DialogDxfExportHost(UserPrefsBase& prefs, CWnd* parent = nullptr)
        : m_prefs(prefs), m_parent(parent)
    {
    }
    ~DialogDxfExportHost() override;
    DialogDxfExportHost(const DialogDxfExportHost&) = delete;
    DialogDxfExportHost& operator=(const DialogDxfExportHost&) = delete;

    FolderAnswer ConfirmFolder(const CString& caption, const CString& checkText, const CString& message,
                               bool& remember) override;
    void EditSettings() override;
    void ShowMessage(const CString& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

private:
    UserPrefsBase& m_prefs;
    CWnd* m_parent;
    int m_waiting = 0;
};
