#pragma once

#include "platform/core/CString.h"

#include <functional>
#include <memory>

class CDC;
class CPKRDoc;
class IViewMgr;
class IDeviceDriver;

namespace Printing
{
class IPrintSource;
class PrintEngineBase;

// One print job or preview of the main view: the engine chosen by the print mode, the labels flag
// and the print range, on the printer's context, from the beginning to the end of the job.
class ViewPrintJob
{
public:
    ViewPrintJob();
    ~ViewPrintJob();
    ViewPrintJob(const ViewPrintJob&) = delete;
    ViewPrintJob& operator=(const ViewPrintJob&) = delete;

    // Mode 2 the proposal; mode 1 labels or the layouts; mode 0 labels, else by the range: 5 the
    // raw materials, 6 the proposal, any other the document.
    static int EngineKindFor(int mode, bool labels, int range);

    // Makes the engine on the context and computes its pages; false when there is nothing to
    // print (no engine of that kind, generation abandoned or no pages).
    bool Begin(CDC* dc, std::shared_ptr<IPrintSource> source, int kind, int mode);
    int GetPageCount() const;
    // Turns the paper of the next page to the page's orientation (before the page is started).
    void PreparePage(CDC* dc, int page);
    void PrintPage(int page);
    void End();
    PrintEngineBase* GetEngine() const { return m_engine.get(); }

    // The orientation the first page will have, to set on the printer before the job starts.
    static int FirstPageOrientation(IPrintSource& source, int kind, int mode);
    // Whether the job would print anything at all: a kind with an engine and, for the document, a
    // section that prints (in direct printing a checked diagram). Asked before the printer is
    // opened, so that nothing to print is said, not printed as a blank page.
    static bool WillPrintAnything(IPrintSource& source, int kind, int mode);
    // Brings the layouts up to date before the job when the document's sections need them; false
    // when the user cancelled.
    static bool OptimizeFirst(IPrintSource& source, int kind, int mode);

private:
    std::shared_ptr<IPrintSource> m_source;
    std::shared_ptr<IDeviceDriver> m_driver;
    std::unique_ptr<PrintEngineBase> m_engine;
};

// The page setup: when an attempt fails, the stored document printer is forgotten (the labels
// printer is kept) and it is tried once more. False when that fails too.
bool RunPageSetup(const std::function<bool()>& attempt);

// Prints the kind of document to a PDF file without a window; the number of pages written, 0 when
// there was nothing to print (no file is written then).
int PrintToPdfFile(const CString& path, std::shared_ptr<IPrintSource> source, int kind, int mode);
} // namespace Printing
