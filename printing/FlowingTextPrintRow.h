#pragma once

#include "platform/core/CString.h"
#include "printing/PrintRowBase.h"

#include <vector>

namespace Printing
{
// A framed box of word-wrapped body text filling its rectangle, under a title band when it has a
// title.
class FlowingTextPrintRow : public PrintRowBase
{
public:
    FlowingTextPrintRow(const CRect& rect, CString title, CString text);
    void Paint(IDeviceDriver& driver) override;
    const CString& GetTitle() const { return m_title; }
    const CString& GetText() const { return m_text; }

private:
    CString m_title;
    CString m_text;
};

// The rows that print a long text (the project notes): the first on the current page, or on a
// new one when not even a line fits there, every further one on a page of its own. Every word is
// printed once.
std::vector<PrintRowPtr> MakeFlowingTextRows(const CRect& current, const CRect& body, IDeviceDriver& driver,
                                             const CString& text);
} // namespace Printing
