#pragma once

#include "part_editors/PSOChooserState.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWnd.h"

#include <vector>

class IPSOChooserHost;

// PSO: primary, secondary or other. One row with which the user picks the banding of one edge or
// of all edges: an optional on/off box, the buttons P, S and O, and the chosen material (a list
// for Other). It holds no part data: it shows the state its page gives it.
class PSOChooserCtrl : public CWnd
{
public:
    static constexpr int Width = 320;
    static constexpr int Height = 50;
    static constexpr int OnOffOffset = 1;
    static constexpr int PrimaryOffset = 2;
    static constexpr int SecondaryOffset = 3;
    static constexpr int OtherOffset = 4;
    static constexpr int ListOffset = 5;
    static constexpr int TextOffset = 6;

    PSOChooserCtrl(IPSOChooserHost& host, bool withOnOffBox, bool underlines);
    ~PSOChooserCtrl() override;

    BOOL Create(const CPoint& point, CWnd* parent, UINT baseId);
    void SetTips(const CString& onOff, const CString& primary, const CString& secondary, const CString& other,
                 const CString& list);
    void SetPrimaryText(const CString& text) { m_primaryText = text; }
    void SetSecondaryText(const CString& text) { m_secondaryText = text; }
    void SetMaterialList(const std::vector<CString>& descriptions);
    void SetState(const PSOChooserState& state);
    const PSOChooserState& GetState() const { return m_state; }
    void Redisplay();
    void Enable(bool enable);

    UINT GetBaseId() const { return m_baseId; }
    bool HasOnOffBox() const { return m_withOnOffBox; }
    CButton& ModeButton(int mode);
    CButton& OnOffBox() { return m_onOff; }
    CComboBox& List() { return m_list; }
    CStatic& TextField() { return m_text; }

protected:
    void OnPaint() override;

private:
    void OnModeButton(int mode);
    void OnToggleButton();
    void OnListSelection();
    void ShowList(bool list);
    void UpdateListTip();

    IPSOChooserHost& m_host;
    bool m_withOnOffBox;
    bool m_underlines;
    bool m_enabled = true;
    UINT m_baseId = 0;
    PSOChooserState m_state;
    CString m_primaryText;
    CString m_secondaryText;
    CString m_listTip;
    CButton m_onOff;
    CButton m_primary;
    CButton m_secondary;
    CButton m_other;
    CComboBox m_list;
    CStatic m_text;
};
