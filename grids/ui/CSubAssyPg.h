#pragma once

// Pg: page. The Sub-Assemblies page of the project settings: the project's sub-assemblies in a
// one-column grid with a Delete button. It works on copies and queues its commands; OK runs them in
// the sheet's one undo entry, Cancel drops them.

#include "grids/CSubAssyGDM.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/ui/CPropertyPage.h"

class CPKRDoc;
class CProjSettingsSheet;

class CSubAssyPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 7;
    static constexpr int GridId = 329;
    static constexpr int DeleteId = 330;
    static constexpr int DeleteTextId = 4541;

    CSubAssyPg(CPKRDoc& doc, CProjSettingsSheet& sheet);
    ~CSubAssyPg() override;

    // Makes the sheet build this page at its place.
    static void Register();
    static CDialogTemplate MakeTemplate();

    CSubAssyGDM& GetList() { return m_list; }
    CUGRowMode& GetGrid() { return m_grid; }
    const CSubAssyGDM::Queue& GetPending() const { return m_pending; }
    void RefreshGrid();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void EnableDelete();

    CProjSettingsSheet& m_sheet;
    CSubAssyGDM::Queue m_pending;
    CSubAssyGDM m_list;
    CUGRowMode m_grid;
    bool m_ran = false;
};
