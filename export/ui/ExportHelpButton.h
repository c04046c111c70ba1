#pragma once

#include "foundation/ResourceDialogHelpers.h"

// The export dialogs' OK, Cancel and Help texts. Help stays disabled: the program has no help
// viewer to open a topic in (its Help menu's Contents and Index are disabled for the same reason).
template <class Dialog>
void SetExportDialogButtons(Dialog& dialog)
{
    SetHelpButtonText(dialog);
    if (auto* help = dialog.GetDlgItem(kHelpButtonId))
        help->EnableWindow(FALSE);
}
