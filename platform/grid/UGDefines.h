#pragma once

// UG ("Ultimate Grid" kit) constants: cell types, extended styles, alignment, sort flags, answers
// of the data-source hooks and the data-source notifications. Free of Qt.

#include "platform/core/Tchar.h"

using COLORREF = DWORD;

// Answers of the data-source and control calls.
constexpr int UG_SUCCESS = 0;
constexpr int UG_ERROR = 1;
constexpr int UG_NA = -1;

// Built-in cell types; registered types get the next numbers.
constexpr int UGCT_NORMAL = 0;
constexpr int UGCT_DROPLIST = 1;
constexpr int UGCT_CHECKBOX = 2;
constexpr int UGCT_ARROW = 3;
constexpr int UGCT_FIRST_REGISTERED = 4;

// Extended styles of the cell types.
constexpr long UGCT_NORMALSINGLELINE = 1;
constexpr long UGCT_NORMALELLIPSIS = 4;
constexpr long UGCT_ARROWUP = 16;             // sort arrow and row-heading arrow pointing up
constexpr long UGCT_ARROWDOWN = 32;           // ... pointing down
constexpr long UGCT_DROPLISTHIDEBUTTON = 512; // drop button only in the current cell
constexpr long UGCT_ELLIPSISHIDEBUTTON = 512; // ellipsis button only in the current cell
constexpr long UGCT_CHECKBOXNOLABEL = 2048;

// Border styles of a cell (bits).
constexpr short UG_BDR_TOPMEDIUM = 32; // a medium line along the top edge

// Alignment flags (combined: 33 left and vertically centred).
constexpr short UG_ALIGNLEFT = 1;
constexpr short UG_ALIGNRIGHT = 2;
constexpr short UG_ALIGNCENTER = 4;
constexpr short UG_ALIGNVCENTER = 32;

// Sort flags.
constexpr int UG_SORT_ASCENDING = 1;
constexpr int UG_SORT_DESCENDING = 2;

// Data types of a cell, used by the memory data source's sort.
constexpr int UGCELLDATA_STRING = 1;
constexpr int UGCELLDATA_NUMBER = 2;
constexpr int UGCELLDATA_BOOL = 3;
constexpr int UGCELLDATA_TIME = 4;
constexpr int UGCELLDATA_CURRENCY = 5;

// Notifications a data source sends its control.
constexpr int UG_DSNOTIFY_ROWCOUNT = 1;   // the row count is now the parameter
constexpr int UG_DSNOTIFY_ROWHEADING = 6; // show row headings

// Multi-select modes; UG_MULTISELECT_ROW is a bit, so modes that add to it select whole rows too.
constexpr int UG_MULTISELECT_OFF = 0;
constexpr int UG_MULTISELECT_CELL = 1;
constexpr int UG_MULTISELECT_ROW = 2;

// Current-cell modes (bits): how the current cell is marked.
constexpr int UG_CURCELL_NONE = 0;
constexpr int UG_CURCELL_FOCUSRECT = 1; // a dotted focus rectangle
constexpr int UG_CURCELL_HIGHLIGHT = 2; // drawn in the highlight colour

// Cell-type notification: the drop list is about to open.
constexpr long UGCT_DROPLISTSTART = 100;
// Cell-type notification: the ellipsis button was pressed.
constexpr long UGCT_ELLIPSISBUTTONCLICK = 101;

// Sections of the grid for the pop-up menu.
constexpr int UG_GRID = 1;
constexpr int UG_TOPHEADING = 2;
constexpr int UG_SIDEHEADING = 3;
constexpr int UG_CORNERBUTTON = 4;

// Default width of the row headings when shown.
constexpr int UG_ROWHEADING_WIDTH = 30;
