/*
 * Lets the user pick one of three rotation methods for sheet-good parts and writes the choice to
 * the settings held by the project settings sheet. Register hands the sheet a factory,
 * OnInitDialog loads the current method into m_method, and a click goes through Choose, which
 * first needs the consent of ConfirmUnpinAll. The radio buttons are redrawn from m_method, which
 * holds the last accepted choice, and OnOK stores it.
 */
#include "preferences/ui/AdvancedProjSettingsPg.h"

#include "commands/CmdHistory.h"
#include "diagrams/PinAllDiagramsCmd.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "document/ui/DialogTexts.h"
#include "foundation/ResourceText.h"
#include "materials/PinnedItemsRegistry.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <memory>
#include <stdexcept>

namespace
{
constexpr int IDC_LABEL = 32126;
constexpr int IDC_NOTE = 32187;
// Runs parallel to MethodRadios: the method number indexes both arrays and is also the stored
// rotationMode, so the order is fixed and MethodCount has to match both lengths.
constexpr int MethodTexts[] = {5205, 5206, 5207};
constexpr int MethodCount = 3;
} // namespace

CDialogTemplate AdvancedProjSettingsPg::MakeTemplate()
{
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"Advanced");
    t.items = {
        dlg::LText(L"When should Plankora be allowed to rotate sheet goods parts?", IDC_LABEL, 7, 7, 269, 18),
        dlg::AutoRadioButton(L"Auto Rotate", MethodRadios[0], 15, 30, 261, 26,
                             BS_MULTILINE | WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Manual/Strict", MethodRadios[1], 15, 60, 261, 26, BS_MULTILINE),
        dlg::AutoRadioButton(L"Manual/Ignore Grain", MethodRadios[2], 15, 90, 261, 26, BS_MULTILINE),
        dlg::LText(L"", IDC_NOTE, 7, 125, 269, 30),
    };
    return t;
}

void AdvancedProjSettingsPg::Register()
{
    CProjSettingsSheet::RegisterPage(
        CProjSettingsSheet::AdvancedPage,
        [](CPKRDoc& doc, CProjSettingsSheet& sheet) -> std::unique_ptr<CPropertyPage> {
            return std::make_unique<AdvancedProjSettingsPg>(doc, sheet);
        });
}

AdvancedProjSettingsPg::AdvancedProjSettingsPg(CPKRDoc& doc, CProjSettingsSheet& sheet)
    : CPropertyPage(MakeTemplate()), m_doc(doc), m_sheet(sheet)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(TitleTextId);
    for (int method = 0; method < MethodCount; ++method)
    {
        // Each handler captures its own copy of the index, so a click on the third button calls
        // Choose(2).
        auto choose = [this, method] { Choose(method); };
        ON_BN_CLICKED(MethodRadios[method], choose);
    }
}

BOOL AdvancedProjSettingsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemTextFromResource(*this, IDC_LABEL, 5204);
    SetDlgItemTextFromResource(*this, IDC_NOTE, 174);
    for (int method = 0; method < MethodCount; ++method)
        SetDlgItemTextFromResource(*this, MethodRadios[method], MethodTexts[method]);
    m_method = m_sheet.GetSettings().GetOptimizationOptions().rotationMode;
    ShowMethod();
    if (m_sheet.IsReadOnly())
        EnableWindow(FALSE);
    return TRUE;
}

void AdvancedProjSettingsPg::ShowMethod()
{
    // A value outside 0 to 2 would leave all three buttons clear.
    for (int method = 0; method < MethodCount; ++method)
        CheckDlgButton(MethodRadios[method], method == m_method ? BST_CHECKED : BST_UNCHECKED);
}

bool AdvancedProjSettingsPg::ConfirmUnpinAll()
{
    const PinnedItemsRegistry* pinned = m_doc.GetOptMgr().GetPinnedItemsRegistry();
    if (!pinned || !pinned->HasPinnedItems())
        return true;
    if (AfxMessageBox(GetResourceText(PinnedTextId), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    // As every page of the sheet, the unpinning belongs to the sheet's entry: Cancel takes it back.
    m_sheet.BeginEditScope();
    try
    {
        GetCmdHistory().Execute(std::make_shared<UnpinAllDiagramsCmd>());
    }
    catch (const std::exception& e)
    {
        // Nothing was unpinned, so the choice stays as it was.
        AfxMessageBox(FromUtf8(e.what()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void AdvancedProjSettingsPg::Choose(int method)
{
    // A click on the method already in force must not ask about unpinning.
    if (method == m_method)
        return;
    if (ConfirmUnpinAll())
        m_method = method;
    // The click has already moved the check mark, so it is redrawn even after a refusal: with
    // m_method 0 and a refused click on the third button, the first is checked again.
    ShowMethod();
}

void AdvancedProjSettingsPg::OnOK()
{
    if (m_doc.IsProjectLocked())
        return;
    // Takes the whole option set and changes one field, so the other optimization options keep
    // their values.
    OptimizationOptions options = m_sheet.GetSettings().GetOptimizationOptions();
    options.rotationMode = m_method;
    m_sheet.GetSettings().SetOptimizationOptions(options);
}
