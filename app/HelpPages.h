#pragma once

#include <QString>

class CDialog;

// The page of the user's manual for each dialog that has a Help button, by its template.
namespace HelpPages
{
QString PageOfDialog(unsigned templateId);
// The dialog's page in the help window; the manual's absence is told (text 4239).
void ShowForDialog(CDialog& dialog);
} // namespace HelpPages
