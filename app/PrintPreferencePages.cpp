/*
 * Registers a factory for each of two print pages, so the Preferences sheet can create the page
 * with the settings object it is handed.
 */
#include "app/PrintPreferencePages.h"

#include "preferences/ui/CUserPrefsPropSheet.h"
#include "printing/ui/CPrintOptsPage.h"

#include <memory>

void RegisterPrintPreferencePages()
{
    CUserPrefsPropSheet::RegisterPage(CUserPrefsPropSheet::PrintOptionsPage, [](GeneralSettings& settings) {
        return std::make_unique<CPrintOptsPage>(settings);
    });
    CUserPrefsPropSheet::RegisterPage(
        CUserPrefsPropSheet::PrintOrientationPage,
        [](GeneralSettings& settings) { return std::make_unique<CPrintOrientationPg>(settings); });
}
