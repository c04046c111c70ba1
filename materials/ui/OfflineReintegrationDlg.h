#pragma once

#include "platform/ui/CDialog.h"

// Asks how to bring the offline edits back when the shared file differs from the local copy.
class OfflineReintegrationDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32068;
    static constexpr int PromptId = 32270;
    static constexpr int ReplaceLocalId = 32271;
    static constexpr int ReplaceMasterId = 434;
    static constexpr int RemainOfflineId = 435;

    // The answers, as the shared master client takes them.
    static constexpr int ReplaceMaster = 0;
    static constexpr int DiscardOfflineEdits = 1;
    static constexpr int RemainOffline = 2;

    explicit OfflineReintegrationDlg(CWnd* parent = nullptr);

    // Remain offline unless OK chose otherwise.
    int GetAnswer() const { return m_answer; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_answer = RemainOffline;
};
