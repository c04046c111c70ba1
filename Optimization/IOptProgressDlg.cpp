#include "Optimization/IOptProgressDlg.h"

// Out of line so the library holds the class's one vtable.
IOptProgressDlg::~IOptProgressDlg() {}
