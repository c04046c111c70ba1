#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"

#include <memory>
#include <vector>

class CXTPCommandBar;
class CXTPControl;

// The controls of one command bar, in order; the collection owns them.
class CXTPControls
{
public:
    explicit CXTPControls(CXTPCommandBar* pParent) : m_pParent(pParent) {}
    ~CXTPControls();
    CXTPControls(const CXTPControls&) = delete;
    CXTPControls& operator=(const CXTPControls&) = delete;

    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CXTPControl* GetAt(int nIndex) const;
    int IndexOf(const CXTPControl* pControl) const;
    CXTPCommandBar* GetParent() const { return m_pParent; }

    // Adds a new control of the type (nBefore -1: at the end).
    CXTPControl* Add(XTPControlType controlType, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1);
    // Adds a control made by the caller with new; the collection takes it.
    CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1);
    // Replaces the control by a new one of the type with the same id, caption and state.
    CXTPControl* SetControlType(CXTPControl* pControl, XTPControlType type);
    void Remove(CXTPControl* pControl);
    void RemoveAll();

    // The first control with the id (and of the type unless xtpControlError); with bRecursive
    // the drop-down menus of popups are not searched, as they hold menu items, not controls.
    CXTPControl* FindControl(int nId) const;
    CXTPControl* FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const;

    static std::unique_ptr<CXTPControl> CreateControl(XTPControlType type);

private:
    void Changed();
    CXTPCommandBar* m_pParent;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
};
