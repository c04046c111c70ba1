/*
 * Passes filter names and the selection through to a borrowed combo box; with a null pointer the
 * setters do nothing and the selection reads as an empty string.
 */
#include "import/ui/CaptureToolbarFilters.h"

#include "platform/commandbars/CXTPControlComboBox.h"

CaptureToolbarFilters::CaptureToolbarFilters(CXTPControlComboBox* list) : m_list(list)
{
    if (m_list)
        m_list->SetEnabled(TRUE);
}

void CaptureToolbarFilters::SetFilterNames(const std::vector<CString>& names)
{
    if (!m_list)
        return;
    // Clearing first makes a second call replace the list.
    m_list->ResetContent();
    for (const CString& name : names)
        m_list->AddString(name);
}

void CaptureToolbarFilters::SelectFilter(int index)
{
    if (m_list)
        m_list->SetCurSel(index);
}

CString CaptureToolbarFilters::GetSelectedFilter() const
{
    return m_list ? m_list->GetText() : CString();
}
