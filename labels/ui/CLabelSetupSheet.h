#pragma once

#include "foundation/LabelSettings.h"
#include "platform/ui/CPropertySheet.h"

#include <memory>

class CLabelContentsPg;
class CLabelSetupPg;

// The "Labels Setup" sheet: both pages edit one copy of the label settings; the caller takes the
// copy after OK and stores it, so Cancel changes nothing.
class CLabelSetupSheet : public CPropertySheet
{
public:
    CLabelSetupSheet(const LabelSettings& settings, CWnd* parent = nullptr, UINT firstPage = 0);
    ~CLabelSetupSheet() override;

    const LabelSettings& GetSettings() const { return m_settings; }
    CLabelContentsPg& GetContentsPage() const { return *m_contents; }
    CLabelSetupPg& GetSetupPage() const { return *m_setup; }

protected:
    BOOL OnInitDialog() override;

private:
    LabelSettings m_settings;
    std::unique_ptr<CLabelContentsPg> m_contents;
    std::unique_ptr<CLabelSetupPg> m_setup;
};

// Runs the sheet on the settings the preferences keep, with the paper size given; on OK stores
// what it edited in the preferences. True on OK.
bool RunLabelSetupSheet(CWnd* parent, double paperWidthInches, double paperHeightInches);
