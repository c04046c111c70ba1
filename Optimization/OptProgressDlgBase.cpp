/*
 * Gives the dialog base's virtual destructor its single out-of-line definition.
 */
#include "Optimization/OptProgressDlgBase.h"

OptProgressDlgBase::~OptProgressDlgBase() {}
