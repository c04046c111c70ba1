#pragma once

// The Qt side of printing: the program's QPrinter.

#include "platform/ui/CPrintDialog.h"

#include <QPrinter>

#include <memory>

class CPrinterSettingsPrivate
{
public:
    std::unique_ptr<QPrinter> printer;
    CString outputFile;
};

namespace pkui
{
// The printer set up for a job: the PDF file when one is set, else the chosen printer.
QPrinter& GetPrinter();
} // namespace pkui
