#include "app/HelpPages.h"

#include "export/ui/CExportDlg.h"
#include "export/ui/DxfFolderConfDlg.h"
#include "export/ui/RawMaterialsExportDlg.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "help/HelpWindow.h"
#include "import/ui/CImportWizardDlg.h"
#include "materials/ui/CMatBackupDlg.h"
#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDialog.h"
#include "project/ui/GluedUpPanelDlg.h"

namespace HelpPages
{
namespace
{
constexpr int NoManualTextId = 4239;
} // namespace

QString PageOfDialog(unsigned templateId)
{
    switch (templateId)
    {
    case ConflictResolutionDlg::TemplateId:
        return QStringLiteral("sharing");
    case CMatBackupDlg::TemplateId:
        return QStringLiteral("files");
    case CImportWizardDlg::TemplateId:
        return QStringLiteral("import");
    case CCombineProjectsDlg::TemplateId:
    case GluedUpPanelDlg::TemplateId:
        return QStringLiteral("parts");
    case CExportDlg::TemplateId:
    case materialsExport::RawMaterialsExportDlg::TemplateId:
    case DxfFolderConfDlg::TemplateId:
        return QStringLiteral("files");
    default:
        return QStringLiteral("overview");
    }
}

void ShowForDialog(CDialog& dialog)
{
    HelpWindow* help = HelpWindow::Instance();
    if (help == nullptr)
    {
        AfxMessageBox(GetResourceText(NoManualTextId), MB_OK);
        return;
    }
    help->ShowPage(PageOfDialog(dialog.m_nIDTemplate));
}
} // namespace HelpPages
