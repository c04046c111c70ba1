/*
 * Leads from the attached view to its manager, giving null while no view is attached.
 */
#include "app/MainViewLink.h"

#include "app/CPKRView.h"

ViewMgr* MainViewLink::GetViewMgr() const
{
    return m_view != nullptr ? m_view->GetManager() : nullptr;
}
