#pragma once

#include "foundation/PrintSetupSettings.h"
#include "printing/ContentGeneratorBase.h"
#include "printing/PrintRowBase.h"

#include <memory>
#include <vector>

class IDeviceDriver;

namespace Printing
{
class IPrintSource;

inline constexpr int Portrait = 1;
inline constexpr int Landscape = 2;

// How printing was started: through the print dialog, directly from a window (one thing, no
// dialog), or as the proposal's preview.
namespace PrintMode
{
inline constexpr int Dialog = 0;
inline constexpr int Direct = 1;
inline constexpr int ProposalPreview = 2;
} // namespace PrintMode

// One page geometry for both orientations.
struct OrientedRects
{
    CRect portrait;
    CRect landscape;
    const CRect& Get(int orientation) const { return orientation == Landscape ? landscape : portrait; }
};

// Where a printed page begins and how it is laid out.
struct PageRecord
{
    CRect content; // inside the margins
    CRect body;    // the content less the header and footer bands
    int section = 0;
    int orientation = Portrait;
    int pageNumber = 1; // within the section
    size_t firstRow = 0;
};

// Turns the project into numbered pages: before the first page it computes the geometry and has
// its content generators place every row; printing a page then draws its header, footer and
// rows. Pages are numbered from 1.
class PrintEngineBase : public IPrintContentReceiver
{
public:
    static constexpr float BandInches = 0.35F;

    PrintEngineBase(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode);
    ~PrintEngineBase() override;

    void AddRow(const PrintRowPtr& row) override;
    void AddRowOnNewPage(const PrintRowPtr& row) override;

    // Whether the paper may turn from page to page.
    virtual bool UsesPageOrientation() const = 0;
    virtual void PrintPage(int page);
    // The printer block whose margins apply.
    virtual PrintTextGroup GetPrinterSettings() const;

    // Computes the geometry and generates the content; false when generation was abandoned (the
    // engine then has no pages).
    bool PreparePages();
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetPageOrientation(int page) const;
    // The index of the page's last row; below its first row for an empty page.
    long GetLastRowOfPage(int page) const;
    CRect GetMargins() const;
    static CString GetSectionName(int section);

    const std::vector<PageRecord>& GetPages() const { return m_pages; }
    const std::vector<PrintRowPtr>& GetRows() const { return m_rows; }
    int GetMode() const { return m_mode; }
    IDeviceDriver& Driver() const { return *m_driver; }
    const OrientedRects& GetContentRects() const { return m_content; }
    const OrientedRects& GetBodyRectsOfPage() const { return m_body; }

protected:
    virtual void PrintHeader(int page) = 0;
    virtual void PrintFooter(int page) = 0;
    virtual bool GenerateContent() = 0;
    virtual OrientedRects GetBodyRects(const OrientedRects& content) const;

    void DrawStandardFooter(int page, bool withDate);
    void PrintPageRows(int page);
    // Starts a section on a page of its own in that orientation.
    const PageRecord& PushPage(int section, int orientation);
    // A page whose content and body are the rectangle given: for sheets that are laid out from
    // the paper's printable area, not from the margins.
    const PageRecord& PushPage(int section, int orientation, const CRect& area);
    void DropLastPage() { m_pages.pop_back(); }
    GeneratorArgs MakeGeneratorArgs(const PageRecord& page) const;
    const PageRecord& Page(int page) const { return m_pages.at(static_cast<size_t>(page - 1)); }
    IPrintSource* Source() const { return m_source; }

private:
    std::shared_ptr<IDeviceDriver> m_driver;
    IPrintSource* m_source;
    int m_mode;
    std::vector<PageRecord> m_pages;
    OrientedRects m_page;
    OrientedRects m_content;
    OrientedRects m_body;
    std::vector<PrintRowPtr> m_rows;
};

// Reads a preference; the default when there are no preferences (tests without them).
bool PrintPrefBool(int id, bool fallback);
int PrintPrefInt(int id, int fallback);
// The print setup kept by the preferences (the defaults without preferences).
PrintSetupSettings CurrentPrintSetup();
} // namespace Printing
