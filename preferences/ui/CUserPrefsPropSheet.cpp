/*
 * Builds a sheet of pages that all work on one copy of the settings and, on OK, sends that copy to
 * the command history as a single command. The constructor creates the pages, preferring a
 * registered factory to the built-in one, so registration must happen before a sheet is made.
 */
#include "preferences/ui/CUserPrefsPropSheet.h"

#include "commands/CmdHistory.h"
#include "document/GeneralSettingsEditCmd.h"
#include "foundation/ResourceText.h"
#include "preferences/ui/CBandingPg.h"
#include "preferences/ui/CDispStylePg.h"
#include "preferences/ui/CFileLocationsPP.h"
#include "preferences/ui/CFormatsPg.h"
#include "preferences/ui/CPickListPrefsPg.h"
#include "preferences/ui/CRegionalPrefsPg.h"
#include "preferences/ui/CShadingPg.h"
#include "preferences/ui/LayoutDisplayPrefsPg.h"
#include "preferences/ui/ReportsPrefsPg.h"

#include <utility>

namespace
{
// Created on first use, so it is ready even for a registration that runs during static
// initialization.
std::array<CUserPrefsPropSheet::PageFactory, CUserPrefsPropSheet::PageCount>& Factories()
{
    static std::array<CUserPrefsPropSheet::PageFactory, CUserPrefsPropSheet::PageCount> factories;
    return factories;
}

IBandingPens*& ThePens()
{
    static IBandingPens* pens = nullptr;
    return pens;
}

template <class Page>
std::unique_ptr<CPropertyPage> Make(GeneralSettings& settings)
{
    return std::make_unique<Page>(settings);
}
} // namespace

void CUserPrefsPropSheet::RegisterPage(PageIndex index, PageFactory factory)
{
    Factories()[index] = std::move(factory);
}

void CUserPrefsPropSheet::SetServices(IBandingPens* pens)
{
    ThePens() = pens;
}

CUserPrefsPropSheet::CUserPrefsPropSheet(UINT startPage, CWnd* pParentWnd, IMaterialsFolderHost* host)
    : CPropertySheet(L"", pParentWnd, startPage), m_host(host)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Read before any factory runs, as the factories receive these settings by reference.
    m_settings.ReadFromPrefs();
    // The entries follow PageIndex. The two null ones are the print pages, which exist only if a
    // factory is registered for them.
    const PageFactory own[PageCount] = {
        Make<CDispStylePg>,
        Make<CPickListPrefsPg>,
        nullptr,
        nullptr,
        Make<CFileLocationsPP>,
        Make<CFormatsPg>,
        Make<CShadingPg>,
        Make<CRegionalPrefsPg>,
        Make<CBandingPg>,
        Make<ReportsPrefsPg>,
        Make<LayoutDisplayPrefsPg>,
    };
    for (int i = 0; i < PageCount; ++i)
    {
        const PageFactory& factory =
            Factories()[static_cast<size_t>(i)] ? Factories()[static_cast<size_t>(i)] : own[i];
        if (factory)
            m_pages[static_cast<size_t>(i)] = factory(m_settings);
        if (m_pages[static_cast<size_t>(i)])
            AddPage(m_pages[static_cast<size_t>(i)].get());
    }
    // A start page counts the places that have a page.
    int start = 0;
    // With no print pages, FontsPage, place 5, has pages only at places 0, 1 and 4 before it and
    // so starts at index 3.
    for (UINT i = 0; i < startPage && i < PageCount; ++i)
        start += m_pages[i] ? 1 : 0;
    m_psh.nStartPage = static_cast<UINT>(start);
}

// Defined here, where CPropertyPage is a complete type, as unique_ptr needs. The pages are
// destroyed before m_settings, which is declared ahead of them.
CUserPrefsPropSheet::~CUserPrefsPropSheet() = default;

BOOL CUserPrefsPropSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionTextId));
    HideApplyButton();
    return TRUE;
}

INT_PTR CUserPrefsPropSheet::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK)
        GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(m_settings, m_host, ThePens()));
    return result;
}
