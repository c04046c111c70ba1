/*
 * Declares the preferences page, which edits a settings object owned by its caller.
 */
#pragma once

#include "platform/ui/CPropertyPage.h"

class NetworkSettings;

// The behaviour switches of sharing: automatic check-out, offline editing, and check-ins.
class NetworkPrefsPg : public CPropertyPage
{
public:
    // Control ids need to be unique only within one dialog; 32276 is also the second button of
    // NetworkStatusPromptDlg.
    static constexpr UINT TemplateId = 32217;
    static constexpr int AutoCheckoutId = 32276;
    static constexpr int OfflineEditingId = 32277;
    static constexpr int CheckInLabelId = 32279;
    static constexpr int ManualId = 32280;
    static constexpr int AutomaticId = 32278;

    NetworkPrefsPg(NetworkSettings& settings, bool editable, bool checkedOutNote);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Held by reference and written in OnOK, so it must outlive the page.
    NetworkSettings& m_settings;
    bool m_editable;
    bool m_note;
};
