/*
 * Joins a button to a pop-up bar it owns: a click hands the button's colour to the bar, waits in
 * the bar's Pick, and on success copies the bar's selected value back and sends BN_CLICKED. The
 * bar's custom button goes through the derived Picker, which uses up a scripted answer if one is
 * queued and otherwise runs Qt's colour dialog. The default colour is kept in the bar alone, while
 * the current colour lives in the button.
 */
#include "platform/uikit/COXColorPickerButton.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QColorDialog>

#include <deque>

IMPLEMENT_DYNAMIC(COXColorPickerButton, COXBitmapButton)

namespace
{

constexpr int kBandHeight = 5;
// The kit's colour buttons start with style value 1.
constexpr DWORD kColorButtonStyle = 1;

std::deque<long long>& ScriptedColors()
{
    static std::deque<long long> colors;
    return colors;
}

} // namespace

// The pop-up whose custom button asks the system's colour chooser.
class COXColorPickerButton::Picker : public COXPopupBarCtrl
{
public:
    Picker() : COXPopupBarCtrl(40, 4, 0, CSize(18, 18)) {}

protected:
    BOOL OnCustomButton() override
    {
        if (!ScriptedColors().empty())
        {
            const long long answer = ScriptedColors().front();
            ScriptedColors().pop_front();
            // Cancel uses up the scripted answer but leaves the selected value alone, so Pick
            // answers FALSE and the button keeps its colour.
            if (answer < 0)
                return FALSE;
            SetSelectedValue(static_cast<DWORD>(answer));
            return TRUE;
        }
        const DWORD current = GetSelectedValue();
        const QColor chosen = QColorDialog::getColor(
            QColor(GetRValue(current), GetGValue(current), GetBValue(current)), pkui::GetWidget(this));
        // The dialog returns an invalid colour when the user cancels it.
        if (!chosen.isValid())
            return FALSE;
        SetSelectedValue(RGB(chosen.red(), chosen.green(), chosen.blue()));
        return TRUE;
    }
};

COXColorPickerButton::COXColorPickerButton() : m_pPicker(std::make_unique<Picker>())
{
    SetStyleEx(kColorButtonStyle);
}

// The pop-up goes first, while the button it belongs to is still whole.
COXColorPickerButton::~COXColorPickerButton() = default;

BOOL COXColorPickerButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                  UINT nID)
{
    if (!COXBitmapButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    return m_pPicker->Create(this, POPUPBAR_NOAUTOCLOSE | POPUPBAR_NOTEAROFF);
}

void COXColorPickerButton::SetColor(COLORREF clr, BOOL bRedraw)
{
    m_color = clr;
    if (bRedraw && m_hWnd)
        Invalidate();
}

void COXColorPickerButton::SetDefaultColor(COLORREF clr)
{
    m_pPicker->SetDefaultValue(clr);
}

COLORREF COXColorPickerButton::GetDefaultColor() const
{
    return m_pPicker->GetDefaultValue();
}

COXPopupBarCtrl& COXColorPickerButton::GetColorPickerCtrl()
{
    return *m_pPicker;
}

void COXColorPickerButton::ScriptCustomColors(std::vector<long long> colors)
{
    ScriptedColors().assign(colors.begin(), colors.end());
}

void COXColorPickerButton::OnClicked()
{
    m_pPicker->SetSelectedValue(m_color);
    const HWND self = m_hWnd;
    // Pick runs an event loop in which the button can be destroyed, so the handle saved on the
    // stack is looked up before any member is touched.
    if (!m_pPicker->Pick() || FromHandle(self) != this)
        return;
    SetColor(m_pPicker->GetSelectedValue());
    // Sent after SetColor, so the parent's handler already reads the new colour from GetColor.
    NotifyParent(BN_CLICKED);
}

void COXColorPickerButton::DrawSample(CDC* pDC, UINT nState, const CRect& rect)
{
    CString caption;
    GetWindowText(caption);
    CRect band = rect;
    if (!caption.IsEmpty())
    {
        // With a caption, a 60 by 20 face gives a band from 5 to 55 across and 15 to 20 down;
        // inside its frame the colour is 3 pixels high.
        band.top = band.bottom - kBandHeight;
        band.DeflateRect(kBandHeight, 0);
    }
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(band, &frame);
    band.DeflateRect(1, 1);
    if (!(nState & OXBB_DISABLED))
        pDC->FillSolidRect(band, m_color);
}
