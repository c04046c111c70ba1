/*
 * Chooses an item's shown text on each call from its deleted flag.
 */
#include "materials/ISoftDeleteable.h"

#include "materials/MaterialTexts.h"

CString ISoftDeleteable::GetDisplayName() const
{
    return m_deleted ? MaterialText(TextId::Deleted) : GetName();
}
