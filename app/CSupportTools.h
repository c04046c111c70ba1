#pragma once

#include "platform/ui/CDialog.h"

class CPKRView;

// The support tools, reached from the About box when support staff ask for it: the grid layouts
// and the preferences back to their defaults at the next start.
class CSupportTools : public CDialog
{
public:
    static constexpr UINT TemplateId = 652;
    static constexpr int IDC_WARNING = 649;
    static constexpr int IDC_RESET_GRIDS = 651;
    static constexpr int IDC_RESET_PREFERENCES = 652;

    explicit CSupportTools(CPKRView* view, CWnd* parent = nullptr);

    // Deletes the grid state file and keeps the main view from writing it again at exit; a file
    // that cannot be deleted is reported and the view keeps writing it. True when it was deleted.
    bool ResetGridStatus();
    // Deletes the preferences file; the preferences in use stay until the program ends.
    bool ResetPreferences();

protected:
    BOOL OnInitDialog() override;

private:
    CPKRView* m_view;
};
