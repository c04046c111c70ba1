#pragma once

// Puts the print option pages, which live with the printing, into their places in the Preferences.
void RegisterPrintPreferencePages();
