#pragma once

#include <QString>

#include <typeindex>

class CDialog;

// Where in the user's manual each dialog of the program is explained: a page, or a section of one
// ("materials#vendors"), by the dialog's class.
namespace HelpPages
{
// Empty for a class the manual does not explain.
QString TopicOfDialogClass(std::type_index dialogClass);
QString TopicOfDialog(const CDialog& dialog);
// The dialog's section in the help window, the manual's contents for a dialog without one; the
// manual's absence is told (text 4239).
void ShowForDialog(CDialog& dialog);
} // namespace HelpPages
