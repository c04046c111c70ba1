#pragma once

#include "platform/core/CString.h"

class IntegratedImportSvc;

// The project file dialog's filter, in the file dialog's "description|patterns|" pairs. Open lists
// every kind the program opens first (projects, reduced-edition projects and the known import file
// types), then projects, reduced-edition projects and each known import file type on its own; Save
// lists projects only.
CString ProjectFileFilter(bool open, const IntegratedImportSvc& imports);
// One pair per known import file type: its description and "*." with its extension.
void AddImportTypeFilters(CString& filter, const IntegratedImportSvc& imports);
