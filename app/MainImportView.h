/*
 * Declares one object that answers the parts import, the materials import and the clipboard
 * capture. The two imports share the overrides that end grid edits, refresh the views and ask for
 * a file name, while the capture reaches the parts import through GetImportView, which returns
 * this same object. Behind them stand a view manager that belongs to someone else and a clipboard
 * object of its own.
 */
#pragma once

#include "app/ImportClipboard.h"
#include "import/ClipboardCaptureMgr.h"
#include "import/IMaterialsImportView.h"
#include "import/IPartsImportView.h"

class ViewMgr;

// The main window as the imports see it: the parts and raw-materials imports and the clipboard
// capture ask the view manager, the system clipboard and the import's own dialogs through it.
class MainImportView : public IPartsImportView, public IMaterialsImportView, public ICaptureHost
{
public:
    explicit MainImportView(ViewMgr& viewMgr);
    ~MainImportView() override;
    MainImportView(const MainImportView&) = delete;
    MainImportView& operator=(const MainImportView&) = delete;

    // Both imports
    void EndGridEdits() override;
    void RefreshViews() override;
    CString AskImportFileName() override;

    // IPartsImportView
    bool CheckProjectEditable() override;
    // The reference points into this object, so it must not be kept after the view is destroyed.
    IImportClipboard& GetClipboard() override { return m_clipboard; }
    std::shared_ptr<PartsImportFormat> RunWizard(RawImportSource& source, const CString& presetName,
                                                 bool& formatChosen) override;
    void PlaySoundFile(const CString& file) override;
    void ShowMessage(const CString& text, const CString& caption, unsigned style) override;
    PartsImportTarget GetImportTarget() override;
    void RefreshCaptureToolbar() override;

    // IMaterialsImportView
    bool HasOpenProject() override;
    bool AskCloseProject() override;
    bool CanEditMaterials() override;
    std::shared_ptr<MaterialsImportFormat> RunMaterialsWizard(RawImportSource& source,
                                                              const std::vector<CString>& vendors) override;
    bool ConfirmPendingImport(const CString& summary, const CString& logPath) override;
    MaterialsBase* GetMaterials() override;

    // ICaptureHost
    IPartsImportView& GetImportView() override { return *this; }
    void UpdateCommandBars() override;
    void FocusCurrentPanel() override;

private:
    // Held by reference and not owned: the view manager has to outlive this object.
    ViewMgr& m_viewMgr;
    ImportClipboard m_clipboard;
};
