/*
 * Lets the import code reach the main window without knowing ViewMgr. Most methods pass a request
 * straight to ViewMgr; the wizard and confirmation methods call the import dialogs with the view's
 * window. GetImportTarget gathers what an import writes into: the project, the materials database,
 * a DXF reader and the fields of two lists. The constructor also sets the format storage in a
 * shared registry, an effect that reaches beyond this object.
 */
#include "app/MainImportView.h"

#include "Vaultkeep/FileServices.h"
#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "export/DxfFileReader.h"
#include "grids/ImWizItem.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportServiceRegistry.h"
#include "import/ParsedFieldRecord.h"
#include "import/PartsTargetFields.h"
#include "import/ui/ImportConfirmDlg.h"
#include "import/ui/ImportWizards.h"
#include "materials/MaterialsBase.h"

namespace
{
// False when the file cannot be read or its text cannot be parsed; parsing is tried only after a
// successful read.
bool ReadDxfOutline(const CString& path, DxfDrawing& outline)
{
    std::vector<CString> lines;
    return vaultkeep::FileServices().ReadTextFile(path, lines) && DxfFileReader::ParseText(lines, outline);
}

// The target fields of a list as the view describes its columns.
ImportFieldMap ListTargetFields(ViewMgr& viewMgr, void (ViewMgr::*describe)(ImWizItem&, ParsedFieldRecord&))
{
    // The member pointer selects the list to describe, so one function serves both other items and
    // labor. The call fills the item and the cells, but only the item's fields are used here.
    ImWizItem item;
    ParsedFieldRecord cells;
    (viewMgr.*describe)(item, cells);
    // A list that describes no columns gives an empty map, without going through
    // BuildListTargetFields.
    if (item.GetFields().empty())
        return {};
    std::vector<std::pair<int, CString>> columns;
    // Ids and captions are paired in the order in which the view described them.
    for (const ImWizItem::Field& field : item.GetFields())
        columns.emplace_back(field.id, field.caption);
    return BuildListTargetFields(columns);
}
} // namespace

// Only a reference to the ViewMgr is kept, so it must outlive this view.
MainImportView::MainImportView(ViewMgr& viewMgr) : m_viewMgr(viewMgr)
{
    // The stored formats live in the preferences' folder. The project's custom columns are not
    // handed over: the storage outlives an open, which replaces them.
    ImportServiceRegistry::Instance().SetFormatStorage(
        std::make_shared<ImportFormatStorageSvc>(ImportFormatStorageSvc::DefaultFolder()));
}

MainImportView::~MainImportView() = default;

void MainImportView::EndGridEdits()
{
    m_viewMgr.CommitEdits();
}

void MainImportView::RefreshViews()
{
    m_viewMgr.RefreshCommandState();
}

CString MainImportView::AskImportFileName()
{
    return m_viewMgr.AskImportFileName();
}

bool MainImportView::CheckProjectEditable()
{
    return m_viewMgr.CheckEditable();
}

std::shared_ptr<PartsImportFormat> MainImportView::RunWizard(RawImportSource& source,
                                                             const CString& presetName, bool& formatChosen)
{
    // formatChosen is passed on by reference, so the wizard's answer reaches the caller beside the
    // returned format.
    return RunPartsImportWizard(source, presetName, formatChosen, m_viewMgr.GetViewWnd());
}

void MainImportView::PlaySoundFile(const CString& file)
{
    m_viewMgr.PlaySoundFile(file);
}

void MainImportView::ShowMessage(const CString& text, const CString& caption, unsigned style)
{
    m_viewMgr.ShowMessage(text, caption, style);
}

// Built afresh at each call, so it names the document and list columns of that moment. A target
// kept while another project is opened would still point to the earlier document.
PartsImportTarget MainImportView::GetImportTarget()
{
    PartsImportTarget target;
    // Null when there is no document or it is of another type.
    target.doc = dynamic_cast<CPKRDoc*>(m_viewMgr.GetDoc());
    target.materials = GetMaterialsDatabase();
    // A free function that uses nothing of this view, so the reader does not depend on the view's
    // lifetime.
    target.dxfReader = ReadDxfOutline;
    target.otherItemFields = ListTargetFields(m_viewMgr, &ViewMgr::DescribeOtherItemsColumns);
    target.laborFields = ListTargetFields(m_viewMgr, &ViewMgr::DescribeLaborColumns);
    return target;
}

void MainImportView::RefreshCaptureToolbar()
{
    // Without a capture manager there is nothing to refresh.
    if (ClipboardCaptureMgr* capture = m_viewMgr.GetClipboardCaptureMgr())
        capture->Refresh();
}

bool MainImportView::HasOpenProject()
{
    // The answer rests on the project's content, not on whether a document exists.
    return m_viewMgr.HasProjectContent();
}

bool MainImportView::AskCloseProject()
{
    return m_viewMgr.CloseProjectFirst();
}

bool MainImportView::CanEditMaterials()
{
    // Materials have their own permission check, separate from the one CheckProjectEditable makes
    // for the project.
    return m_viewMgr.CanChangeMaterials();
}

std::shared_ptr<MaterialsImportFormat> MainImportView::RunMaterialsWizard(RawImportSource& source,
                                                                          const std::vector<CString>& vendors)
{
    return RunMaterialsImportWizard(source, vendors, m_viewMgr.GetViewWnd());
}

bool MainImportView::ConfirmPendingImport(const CString& summary, const CString& logPath)
{
    return ConfirmPendingMaterialsImport(summary, logPath, m_viewMgr.GetViewWnd());
}

MaterialsBase* MainImportView::GetMaterials()
{
    // The same source GetImportTarget uses, so parts and materials imports work on one database.
    return GetMaterialsDatabase();
}

void MainImportView::UpdateCommandBars()
{
    m_viewMgr.UpdateCommandBars();
}

void MainImportView::FocusCurrentPanel()
{
    m_viewMgr.FocusCurrentPanel();
}
