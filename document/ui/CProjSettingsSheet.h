#pragma once

#include "document/ProjSettings.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogTemplate.h"

#include <array>
#include <functional>
#include <memory>

class CPKRDoc;
class CommandBase;
class CommandExecutionScope;

// The project settings, edited in one modal sheet of six pages over a working copy of the
// project's settings. OK hands the copy to the project as one undoable entry "Edit Project
// Settings"; a locked project is shown read-only and records nothing; Cancel takes back what the
// pages did while the sheet was open.
class CProjSettingsSheet : public CPropertySheet
{
public:
    enum PageIndex
    {
        GeneralPage,
        SubAssembliesPage,
        NotesPage,
        OptimizationPage,
        BandingPage,
        AdvancedPage,
        PageCount
    };
    static constexpr int CaptionTextId = 4850;
    static constexpr int LockedWarningTextId = 5176;

    // The pages of other subsystems are made by the factory registered for their place; a place
    // without one has no page.
    using PageFactory =
        std::function<std::unique_ptr<CPropertyPage>(CPKRDoc& doc, CProjSettingsSheet& sheet)>;
    static void RegisterPage(PageIndex index, PageFactory factory);
    // The frame every page of the sheet shares (size, style, font), with its caption and no items.
    static CDialogTemplate PageTemplate(const wchar_t* caption);
    // The undoable edit of the optimization options that follows the settings edit on OK.
    using OptionsCommandFactory = std::function<std::shared_ptr<CommandBase>(
        CPKRDoc& doc, const OptimizationOptions& before, const OptimizationOptions& after)>;
    static void SetOptionsCommandFactory(OptionsCommandFactory factory);

    CProjSettingsSheet(CPKRDoc& doc, UINT firstPage = GeneralPage, CWnd* pParentWnd = nullptr);
    ~CProjSettingsSheet() override;

    INT_PTR DoModal() override;

    ProjSettings& GetSettings() { return m_settings; }
    bool IsReadOnly() const { return m_readOnly; }
    CPKRDoc& GetDoc() { return m_doc; }
    // Opens the sheet's one undoable scope; later calls do nothing.
    void BeginEditScope();
    // The project's component ID as the General page holds it.
    void SetComponentId(const CString& id) { m_componentId = id; }
    const CString& GetComponentId() const { return m_componentId; }
    // The page at a place, or null when that place has none.
    CPropertyPage* GetSettingsPage(PageIndex index) const { return m_pages[index].get(); }

protected:
    BOOL OnInitDialog() override;

private:
    void TakeBackPageEdits();

    CPKRDoc& m_doc;
    bool m_readOnly = false;
    ProjSettings m_settings;
    CString m_componentId;
    std::array<std::unique_ptr<CPropertyPage>, PageCount> m_pages;
    std::array<CString, PageCount> m_titles;
    std::shared_ptr<CommandExecutionScope> m_scope;
    // The newest history entry when the scope opened, to tell whether the scope made one.
    const void* m_newestBeforeScope = nullptr;
};
