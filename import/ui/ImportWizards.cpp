/*
 * Runs the parts and the materials import wizard. Each run builds a dialog, hands it with the
 * source and the format storage to a view manager, and shows it; the format is taken from the view
 * manager only when Show reports a finish.
 */
#include "import/ui/ImportWizards.h"

#include "import/ImportFormatStorageSvc.h"
#include "import/ImportServiceRegistry.h"
#include "import/ImportWizardViewMgr.h"
#include "import/RawImportSource.h"
#include "import/ui/CImportWizardDlg.h"

namespace
{
// The caller keeps the source for the wizard's whole run.
std::shared_ptr<RawImportSource> Borrowed(RawImportSource& source)
{
    // The aliasing constructor with an empty owner gives a pointer that never deletes the source.
    // A copy kept longer than the caller's source would dangle.
    return std::shared_ptr<RawImportSource>(std::shared_ptr<void>(), &source);
}
} // namespace

const ImportFormatStorageSvc& GetImportFormatStorage()
{
    // Looked up on each call, so a storage registered later replaces the fallback.
    if (const auto& storage = ImportServiceRegistry::Instance().GetFormatStorage())
        return *storage;
    static const ImportFormatStorageSvc fallback(ImportFormatStorageSvc::DefaultFolder());
    return fallback;
}

std::shared_ptr<PartsImportFormat> RunPartsImportWizard(RawImportSource& source, const CString& presetName,
                                                        bool& formatChosen, CWnd* parent)
{
    auto dialog = std::make_shared<CImportWizardDlg>(parent);
    ImportWizardViewMgrParts viewMgr(Borrowed(source), dialog, GetImportFormatStorage());
    viewMgr.SetPresetName(presetName);
    const bool finished = viewMgr.Show();
    // Set on a cancelled run too.
    formatChosen = viewMgr.WasFormatChosen();
    return finished ? viewMgr.GetFormat() : nullptr;
}

std::shared_ptr<MaterialsImportFormat>
RunMaterialsImportWizard(RawImportSource& source, const std::vector<CString>& vendors, CWnd* parent)
{
    auto dialog = std::make_shared<CImportWizardDlg>(parent);
    ImportWizardViewMgrMaterials viewMgr(Borrowed(source), dialog, GetImportFormatStorage(), vendors);
    return viewMgr.Show() ? viewMgr.GetFormat() : nullptr;
}
