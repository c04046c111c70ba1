#pragma once

#include "platform/ui/CComboBox.h"

#include <memory>

class IBandingMaterial;

// A list of banding materials by description. Tab does not move the focus: the parent hears of
// it (TabMessage, wParam the combo, lParam 1 for Shift+Tab) and moves it as its page needs.
class CBandingCombo : public CComboBox
{
public:
    static constexpr UINT TabMessage = WM_USER + 0x100;

    // An empty text is the "Not Specified" banding; an unknown description is none.
    std::shared_ptr<IBandingMaterial> GetSelectedBanding() const;
    // No material clears the selection; one that is not in the list leaves it as it is.
    void SelectBanding(const std::shared_ptr<IBandingMaterial>& material);

protected:
    UINT OnGetDlgCode() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
