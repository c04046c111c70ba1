/*
 * Forwards to the shared resource lookup, reading the text at each call.
 */
#include "materials/MaterialTexts.h"

#include "foundation/ResourceText.h"

CString MaterialText(int id)
{
    return GetResourceText(id);
}
