#pragma once

// COX: the prefix of the UI kit's classes. A button that shows a colour and, when clicked, opens
// a pop-up bar of colours (with a "Default" button for the default colour and a custom button
// that opens the system's colour chooser). A pick sets the colour, repaints and tells the parent
// BN_CLICKED; dismissing the pop-up changes nothing. Header free of Qt.

#include "platform/uikit/COXBitmapButton.h"
#include "platform/uikit/COXPopupBarCtrl.h"

#include <memory>
#include <vector>

class COXColorPickerButton : public COXBitmapButton
{
    DECLARE_DYNAMIC(COXColorPickerButton)

public:
    COXColorPickerButton();
    ~COXColorPickerButton() override;
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetColor() const { return m_color; }
    void SetDefaultColor(COLORREF clr);
    COLORREF GetDefaultColor() const;
    // The pop-up, for its colours, names, texts and cell size.
    COXPopupBarCtrl& GetColorPickerCtrl();

    // For tests and scripted runs: what the next custom-colour choosers answer (a negative value
    // answers Cancel), in order.
    static void ScriptCustomColors(std::vector<long long> colors);

    // Opens the pop-up from the current colour.
    void OnClicked() override;

protected:
    // The colour band: the whole face without a caption, else a band under it.
    void DrawSample(CDC* pDC, UINT nState, const CRect& rect) override;

private:
    class Picker;
    COLORREF m_color = 0;
    std::unique_ptr<Picker> m_pPicker;
};
