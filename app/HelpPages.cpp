/*
 * Finds the manual section for a dialog from its runtime class and shows it in the help window.
 * ShowForDialog passes the dialog through TopicOfDialog and TopicOfDialogClass to one constant
 * table, and the topic string found there goes to the help window. A class without an entry
 * travels the same path as an empty string. The message box appears only when there is no help
 * window instance to ask.
 */
#include "app/HelpPages.h"

#include "app/CAboutDlg.h"
#include "app/CSupportTools.h"
#include "app/QuickStartDlg.h"
#include "app/SmartPrompt.h"
#include "document/ui/CProjSettingsSheet.h"
#include "export/ui/CExportDlg.h"
#include "export/ui/DxfFolderConfDlg.h"
#include "export/ui/DxfSettingsSheet.h"
#include "export/ui/RawMaterialsExportDlg.h"
#include "foundation/ResourceText.h"
#include "foundation/ui/FHAlert.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "grids/ui/CNotesEditDlg.h"
#include "help/HelpWindow.h"
#include "import/ui/AdvancedImportSettingsDlg.h"
#include "import/ui/CImportWizardDlg.h"
#include "import/ui/CNewFormatNameDlg.h"
#include "import/ui/ImportConfirmDlg.h"
#include "labels/ui/CLabelSetupSheet.h"
#include "materials/ui/CMatBackupDlg.h"
#include "materials/ui/CheckoutRequiredDlg.h"
#include "materials/ui/NetworkSettingsSheet.h"
#include "materials/ui/NetworkStatusPromptDlg.h"
#include "materials/ui/OfflineReintegrationDlg.h"
#include "materials/ui/PinnedEditAlert.h"
#include "materials_edit/ui/CAdjustInventoryDlg.h"
#include "materials_edit/ui/CInvAdjWarningDlg.h"
#include "materials_edit/ui/CNomSizesDlg.h"
#include "materials_edit/ui/CVendorsDlg.h"
#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "optimize_bom/ui/CTooBigDlg.h"
#include "part_editors/ui/CGroupEditDlg.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDialog.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "preferences/ui/SetupWizard.h"
#include "printing/ui/CPrintLayoutsDlg.h"
#include "project/ui/GluedUpPanelDlg.h"
#include "proposal_setup/CProposalSetupSheet.h"

#include <typeinfo>
#include <unordered_map>

namespace HelpPages
{
namespace
{
// Resource id of the message ShowForDialog gives in place of a page when HelpWindow has no
// instance.
constexpr int NoManualTextId = 4239;

// The key is the exact class: a dialog derived from a listed one does not inherit its entry and
// needs its own. Several classes may share a topic, as SmartPrompt and FHAlert do. A class added
// here needs its header included above, since typeid rejects an incomplete class type.
const std::unordered_map<std::type_index, const char*>& Topics()
{
    // Built once, on the first call, and constant afterwards, so the reference returned stays
    // good. List a class once only: the map keeps a single entry per key, and which of two
    // duplicates wins is unspecified.
    static const std::unordered_map<std::type_index, const char*> topics = {
        {typeid(CAboutDlg), "overview#about"},
        {typeid(CSupportTools), "overview#support-tools"},
        {typeid(SetupWizard), "overview#setup-wizard"},
        {typeid(QuickStartDlg), "overview#quick-start"},
        {typeid(SmartPrompt), "overview#prompts"},
        {typeid(FHAlert), "overview#prompts"},
        {typeid(CGroupEditDlg), "parts#group-edit"},
        {typeid(CNotesEditDlg), "parts#notes"},
        {typeid(GluedUpPanelDlg), "parts#glued-up-panel"},
        {typeid(CCombineProjectsDlg), "parts#component-projects"},
        {typeid(CTaskProgressDialog), "layouts#optimization-progress"},
        {typeid(CTooBigDlg), "layouts#skipped-parts"},
        {typeid(PinnedEditAlert), "layouts#pinned-edit"},
        {typeid(CPrintLayoutsDlg), "printing#print-layouts"},
        {typeid(CLabelSetupSheet), "printing#labels-setup"},
        {typeid(CProposalSetupSheet), "printing#proposal-setup"},
        {typeid(CVendorsDlg), "materials#vendors"},
        {typeid(CNomSizesDlg), "materials#nominal-sizes"},
        {typeid(CAdjustInventoryDlg), "materials#adjust-inventory"},
        {typeid(CInvAdjWarningDlg), "materials#inventory-warning"},
        {typeid(NetworkSettingsSheet), "sharing#shared-settings"},
        {typeid(CheckoutRequiredDlg), "sharing#checkout-required"},
        {typeid(NetworkStatusPromptDlg), "sharing#shared-status"},
        {typeid(OfflineReintegrationDlg), "sharing#offline-edits"},
        {typeid(ConflictResolutionDlg), "sharing#conflicts"},
        {typeid(CImportWizardDlg), "import#import-wizard"},
        {typeid(AdvancedImportSettingsDlg), "import#advanced-import"},
        {typeid(CNewFormatNameDlg), "import#new-import-filter"},
        {typeid(ImportConfirmDlg), "import#pending-import"},
        {typeid(CUserPrefsPropSheet), "preferences#preferences-dialog"},
        {typeid(CProjSettingsSheet), "preferences#project-settings"},
        {typeid(CExportDlg), "files#export"},
        {typeid(materialsExport::RawMaterialsExportDlg), "files#materials-export"},
        {typeid(DxfSettingsSheet), "files#dxf-settings"},
        {typeid(DxfFolderConfDlg), "files#dxf-folder"},
        {typeid(CMatBackupDlg), "files#backup"},
    };
    return topics;
}
} // namespace

QString TopicOfDialogClass(std::type_index dialogClass)
{
    const auto& topics = Topics();
    const auto found = topics.find(dialogClass);
    // For example, typeid(CVendorsDlg) gives "materials#vendors", while an unlisted class gives an
    // empty QString. The conversion reads one byte per character, so topics must stay within
    // Latin-1.
    return found == topics.end() ? QString() : QString::fromLatin1(found->second);
}

QString TopicOfDialog(const CDialog& dialog)
{
    // Applied to a reference to a polymorphic class, typeid gives the object's most derived type,
    // so a CVendorsDlg passed as a CDialog is looked up as CVendorsDlg.
    return TopicOfDialogClass(typeid(dialog));
}

void ShowForDialog(CDialog& dialog)
{
    // Checked before the topic is looked up, because even the contents page needs the window.
    HelpWindow* help = HelpWindow::Instance();
    if (help == nullptr)
    {
        AfxMessageBox(GetResourceText(NoManualTextId), MB_OK);
        return;
    }
    // A dialog the manual does not explain gets the contents.
    help->ShowPage(TopicOfDialog(dialog));
}
} // namespace HelpPages
