#pragma once

#include "document/GeneralSettings.h"
#include "platform/ui/CPropertySheet.h"

#include <array>
#include <functional>
#include <memory>

class CPropertyPage;
class IBandingPens;
class IMaterialsFolderHost;

// The Preferences: one sheet of pages over one snapshot of the general settings. OK applies the
// snapshot as one undoable command; Cancel changes nothing.
class CUserPrefsPropSheet : public CPropertySheet
{
public:
    enum PageIndex
    {
        DisplayStylePage,
        PickListPage,
        PrintOptionsPage,
        PrintOrientationPage,
        FileLocationsPage,
        FontsPage,
        ShadingPage,
        RegionalPage,
        BandingPage,
        ReportsPage,
        LayoutDisplayPage,
        PageCount
    };
    static constexpr int CaptionTextId = 4664;

    // The pages that live with the printing are made by the factory registered for their place; a
    // place without one has no page.
    using PageFactory = std::function<std::unique_ptr<CPropertyPage>(GeneralSettings& settings)>;
    static void RegisterPage(PageIndex index, PageFactory factory);
    // What the settings command needs to follow a change of the banding colours; set up once at
    // start-up.
    static void SetServices(IBandingPens* pens);

    // The host moves the raw-materials database when its folder changes; without one the folder
    // stays.
    explicit CUserPrefsPropSheet(UINT startPage = DisplayStylePage, CWnd* pParentWnd = nullptr,
                                 IMaterialsFolderHost* host = nullptr);
    ~CUserPrefsPropSheet() override;

    INT_PTR DoModal() override;

    GeneralSettings& GetSettings() { return m_settings; }
    CPropertyPage* GetSettingsPage(PageIndex index) const { return m_pages[index].get(); }

protected:
    BOOL OnInitDialog() override;

private:
    GeneralSettings m_settings;
    IMaterialsFolderHost* m_host;
    std::array<std::unique_ptr<CPropertyPage>, PageCount> m_pages;
};
