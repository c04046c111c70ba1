#pragma once

#include "import/ClipboardCaptureMgr.h"

class CXTPControlComboBox;

// The capture tool bar's drop-down list of stored parts formats, as the capture fills and reads
// it. The command bars own the list; the program itself keeps it up to date.
class CaptureToolbarFilters : public ICaptureToolbar
{
public:
    explicit CaptureToolbarFilters(CXTPControlComboBox* list);

    void SetFilterNames(const std::vector<CString>& names) override;
    void SelectFilter(int index) override;
    CString GetSelectedFilter() const override;

private:
    CXTPControlComboBox* m_list;
};
