#pragma once

#include "reports/StockBOMs.h"
