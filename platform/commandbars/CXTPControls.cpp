/*
 * Owns a bar's controls in order and tells the parent bar through OnControlsChanged once the list
 * has been altered. The Add that takes a type makes the object and hands it to the Add that takes
 * a pointer; SetControlType swaps one object for another at the same index. Lookups return
 * borrowed pointers, which are valid only until that control is removed or replaced.
 */
#include "platform/commandbars/CXTPControls.h"

#include "platform/commandbars/CXTPCommandBar.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/commandbars/CXTPControlPopup.h"

#include <algorithm>

// Defined here because destroying the unique pointers needs the complete CXTPControl, which the
// header only declares.
CXTPControls::~CXTPControls() = default;

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_controls[static_cast<size_t>(nIndex)].get() : nullptr;
}

int CXTPControls::IndexOf(const CXTPControl* pControl) const
{
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i].get() == pControl)
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<CXTPControl> CXTPControls::CreateControl(XTPControlType type)
{
    switch (type)
    {
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
        return std::make_unique<CXTPControlPopup>(type);
    case xtpControlComboBox:
        return std::make_unique<CXTPControlComboBox>();
    default:
        // xtpControlError stands for "no type" in searches, so a control is never created with it
        // here; it becomes a plain button.
        return std::make_unique<CXTPControl>(type == xtpControlError ? xtpControlButton : type);
    }
}

CXTPControl* CXTPControls::Add(XTPControlType controlType, int nId, LPCTSTR lpszParameter, int nBefore)
{
    return Add(CreateControl(controlType).release(), nId, lpszParameter, nBefore);
}

CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore)
{
    if (!pControl)
        return nullptr;
    // Ownership is taken before anything else, so the control is deleted if a later step throws.
    std::unique_ptr<CXTPControl> owned(pControl);
    owned->m_pParent = m_pParent;
    // An id of 0 or a null caption keeps what the control already has, which matters for one the
    // caller has set up.
    if (nId)
        owned->m_nID = static_cast<UINT>(nId);
    if (lpszParameter)
        owned->m_strCaption = lpszParameter;
    // With three controls, nBefore 1 inserts ahead of the second, while -1, 3 or more append.
    const auto at = nBefore >= 0 && nBefore < GetCount() ? m_controls.begin() + nBefore : m_controls.end();
    m_controls.insert(at, std::move(owned));
    Changed();
    return pControl;
}

CXTPControl* CXTPControls::SetControlType(CXTPControl* pControl, XTPControlType type)
{
    const int index = IndexOf(pControl);
    if (index < 0)
        return nullptr;
    // The fresh control takes over the common fields copied below; what belongs to a derived type,
    // such as combo-box items or a popup's menu, is not carried across.
    std::unique_ptr<CXTPControl> fresh = CreateControl(type);
    CXTPControl& to = *fresh;
    const CXTPControl& from = *pControl;
    to.m_pParent = m_pParent;
    to.m_nID = from.m_nID;
    to.m_strCaption = from.m_strCaption;
    to.m_strShortcutText = from.m_strShortcutText;
    to.m_strTooltip = from.m_strTooltip;
    to.m_strDescription = from.m_strDescription;
    to.m_bEnabled = from.m_bEnabled;
    to.m_bChecked = from.m_bChecked;
    to.m_bVisible = from.m_bVisible;
    to.m_bBeginGroup = from.m_bBeginGroup;
    to.m_dwFlags = from.m_dwFlags;
    to.m_buttonStyle = from.m_buttonStyle;
    to.m_nIconId = from.m_nIconId;
    // This assignment deletes the old control, so the copying has to come first. From here on
    // pControl and from dangle, and callers must go on with the returned pointer.
    m_controls[static_cast<size_t>(index)] = std::move(fresh);
    Changed();
    return &to;
}

void CXTPControls::Remove(CXTPControl* pControl)
{
    const int index = IndexOf(pControl);
    if (index < 0)
        return;
    // The erase deletes the control before the bar is told, so the bar no longer finds it in the
    // list.
    m_controls.erase(m_controls.begin() + index);
    Changed();
}

void CXTPControls::RemoveAll()
{
    m_controls.clear();
    Changed();
}

CXTPControl* CXTPControls::FindControl(int nId) const
{
    return FindControl(xtpControlError, nId, FALSE, FALSE);
}

CXTPControl* CXTPControls::FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL) const
{
    for (const auto& control : m_controls)
        if (control->GetID() == static_cast<UINT>(nId) &&
            (type == xtpControlError || control->GetType() == type) && (!bVisible || control->IsVisible()))
            return control.get();
    return nullptr;
}

void CXTPControls::Changed()
{
    if (m_pParent)
        m_pParent->OnControlsChanged();
}
