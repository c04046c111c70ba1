/*
 * Supplies the run-time type record that ties the status bar to CStatusBar.
 */
#include "platform/commandbars/CXTPStatusBar.h"

IMPLEMENT_DYNAMIC(CXTPStatusBar, CStatusBar)
