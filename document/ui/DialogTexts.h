#pragma once

#include "foundation/ResourceText.h"
#include "platform/ui/CWnd.h"

// Puts the text of a string resource into a dialog's control. A resource the string table does
// not hold leaves the template's English text in place rather than an empty control.
inline void SetDlgItemTextFromResource(CWnd& dialog, int controlId, int textId)
{
    const CString text = GetResourceText(textId);
    if (!text.IsEmpty())
        dialog.SetDlgItemText(controlId, text);
}
