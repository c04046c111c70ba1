#pragma once

#include "materials_sync/ConflictResolutionOptions.h"
#include "platform/ui/CDialog.h"

#include <utility>
#include <vector>

// Tells the user that the project and the raw-materials database disagree and asks which way out
// to take. It cannot be cancelled: one of the offered choices must be made.
class ConflictResolutionDlg : public CDialogEx
{
public:
    static constexpr UINT TemplateId = 32067;
    static constexpr int DescriptionId = 32267;
    static constexpr int PromptId = 32268;
    // The hidden radio buttons the offered choices take, in this order.
    static constexpr int RadioPool[] = {434, 32269, 435, 436, 437};

    explicit ConflictResolutionDlg(const ConflictResolutionOptions& options, CWnd* parent = nullptr);

    // The code of the choice made (ConflictChoice); the check-out until OK says otherwise.
    int GetChoice() const { return m_choice; }
    // The offered choices with their radio buttons, in the order shown.
    const std::vector<std::pair<int, int>>& GetOffered() const { return m_offered; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Escape and the close box do nothing.
    void OnCancel() override {}

private:
    void Offer(int code, int textId);

    ConflictResolutionOptions m_options;
    std::vector<std::pair<int, int>> m_offered;
    int m_choice = ConflictChoice::CheckOut;
};

// Shows the dialog for the view manager and answers the code chosen.
int RunConflictResolutionDlg(const ConflictResolutionOptions& options, CWnd* parent = nullptr);
