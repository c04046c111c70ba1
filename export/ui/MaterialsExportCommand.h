#pragma once

#include "export/MaterialsCsvExport.h"

class IViewMgr;
class UserPrefsBase;

namespace materialsExport
{
// Materials, Export Database: the settings asked in a dialog and kept as preferences, a file
// chosen, every stock row and item of the chosen kinds written there as comma-separated text,
// and a message saying how it went.
class MaterialsExportCommand
{
public:
    MaterialsExportCommand(IViewMgr* viewMgr, MaterialsCsvExport::IteratorFactory iterators,
                           UserPrefsBase& prefs);

    void Run();
    // False when the dialog was cancelled; the preferences then stay as they were.
    bool AskSettings(MaterialsExportSettings& settings);
    // True when the file was written.
    bool Export(const MaterialsExportSettings& settings, const CString& path);
    TextRows BuildRows(const MaterialsExportSettings& settings) const;

private:
    IViewMgr* m_viewMgr;
    MaterialsCsvExport::IteratorFactory m_iterators;
    UserPrefsBase& m_prefs;
};
} // namespace materialsExport
