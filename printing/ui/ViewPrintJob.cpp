/*
 * Turns a print choice into an engine and runs it page by page on a device. The first helpers
 * settle the engine kind, the opening orientation, whether anything would print and whether the
 * layouts must be optimized beforehand. Begin then builds the driver and engine and lays out the
 * pages, PrintPage draws them, and End lets everything go. PreparePage belongs before a new page
 * is started, since it changes the device's layout. PrintToPdfFile runs Begin to End by itself but
 * leaves OptimizeFirst to its caller.
 */
#include "printing/ui/ViewPrintJob.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "labels/LabelsContentGenerator.h"
#include "layouts/CdcPrintDriver.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "printing/DocPrinter.h"
#include "printing/IPrintSource.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace Printing
{
namespace
{
constexpr int RawMaterialsRange = 5;
constexpr int ProposalRange = 6;

// Gives null when there is no painter or it draws on something without pages. PreparePage then
// leaves the orientation alone.
QPagedPaintDevice* PagedDevice(CDC* dc)
{
    QPainter* painter = dc ? pkui::GetPainter(*dc) : nullptr;
    return painter ? dynamic_cast<QPagedPaintDevice*>(painter->device()) : nullptr;
}

QPageLayout::Orientation QtOrientation(int orientation)
{
    return orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
} // namespace

ViewPrintJob::ViewPrintJob() = default;
ViewPrintJob::~ViewPrintJob() = default;

// The order of the tests is the rule: a proposal preview wins over labels, and labels over the
// rest. Direct printing is tested before the range, so Direct with range 5 still gives the
// document engine.
int ViewPrintJob::EngineKindFor(int mode, bool labels, int range)
{
    if (mode == PrintMode::ProposalPreview)
        return PrintEngineKind::Proposal;
    if (labels)
        return PrintEngineKind::Labels;
    if (mode == PrintMode::Direct)
        return PrintEngineKind::Document;
    if (range == RawMaterialsRange)
        return PrintEngineKind::Materials;
    if (range == ProposalRange)
        return PrintEngineKind::Proposal;
    return PrintEngineKind::Document;
}

int ViewPrintJob::FirstPageOrientation(IPrintSource& source, int kind, int mode)
{
    if (kind == PrintEngineKind::Materials)
        return PrintPrefBool(PrefId::OrientationRawMaterials, true) ? Portrait : Landscape;
    if (kind != PrintEngineKind::Document)
        return Portrait;
    // The choice of sections draws nothing: the engine needs no device for it.
    const DocPrinter sections(nullptr, &source, mode);
    // The first section that will be printed decides, because its page opens the job. Later pages
    // are turned one by one in PreparePage.
    for (int section : GetSectionOrder())
        if (sections.IsSectionPrinted(section))
            return PrintPrefBool(GetSectionOrientationPref(section), true) ? Portrait : Landscape;
    return Portrait;
}

bool ViewPrintJob::WillPrintAnything(IPrintSource& source, int kind, int mode)
{
    if (!HasPrintEngine(kind))
        return false;
    if (kind == PrintEngineKind::Labels)
        return LabelsContentGenerator::HasLabelsToPrint(source, mode);
    if (kind != PrintEngineKind::Document)
        return true;
    const DocPrinter sections(nullptr, &source, mode);
    for (int section : GetSectionOrder())
    {
        if (!sections.IsSectionPrinted(section))
            continue;
        // A chosen section is enough, except for layouts in direct printing: there at least one
        // diagram must be checked, or the search goes on to the next section.
        if (mode != PrintMode::Direct || section != SectionId::Layouts)
            return true;
        for (const auto& diagram : source.GetDisplayDiagrams())
            if (source.GetDiagramFacts(diagram).checked)
                return true;
    }
    return false;
}

bool ViewPrintJob::OptimizeFirst(IPrintSource& source, int kind, int mode)
{
    if (kind != PrintEngineKind::Document)
        return true;
    const DocPrinter sections(nullptr, &source, mode);
    // The source is asked to optimize only when the chosen sections need it. False means that it
    // was needed and did not succeed.
    return !sections.NeedsOptimization() || source.OptimizeIfNeeded();
}

// Tries at most twice. After a first false, whatever its cause, the stored document block is
// replaced by an empty one and saved before the second try, whose result is final. Without
// preferences the second try runs with nothing changed.
bool RunPageSetup(const std::function<bool()>& attempt)
{
    if (attempt())
        return true;
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
    {
        PrintSetupSettings setup = prefs->GetPrintSetup();
        setup.SetDocumentBlock(PrintTextGroup());
        prefs->SetPrintSetup(setup);
    }
    return attempt();
}

bool ViewPrintJob::Begin(CDC* dc, std::shared_ptr<IPrintSource> source, int kind, int mode)
{
    // Drops an earlier job first, so Begin may be called again on the same object.
    End();
    if (!HasPrintEngine(kind))
        return false;
    m_source = std::move(source);
    m_driver = std::make_shared<CdcPrintDriver>(dc);
    // The engine gets a plain pointer to the source, so m_source must hold it for as long as the
    // engine lives. A job with no pages returns false but stays in place until End or the next
    // Begin.
    m_engine = CreatePrintEngine(kind, m_driver, m_source.get(), mode);
    m_engine->PreparePages();
    return m_engine->GetPageCount() > 0;
}

int ViewPrintJob::GetPageCount() const
{
    return m_engine ? m_engine->GetPageCount() : 0;
}

void ViewPrintJob::PreparePage(CDC* dc, int page)
{
    if (!m_engine || !m_engine->UsesPageOrientation())
        return;
    QPagedPaintDevice* device = PagedDevice(dc);
    if (!device)
        return;
    const QPageLayout::Orientation wanted = QtOrientation(m_engine->GetPageOrientation(page));
    if (device->pageLayout().orientation() != wanted)
        device->setPageOrientation(wanted);
}

void ViewPrintJob::PrintPage(int page)
{
    if (m_engine)
        m_engine->PrintPage(page);
}

void ViewPrintJob::End()
{
    // The engine goes first because it uses the driver and the source.
    m_engine.reset();
    m_driver.reset();
    m_source.reset();
}

int PrintToPdfFile(const CString& path, std::shared_ptr<IPrintSource> source, int kind, int mode)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = pkui::ToQString(path);
    const QString partial = file + QStringLiteral(".part");
    printer.setOutputFileName(partial);
    printer.setPageOrientation(QtOrientation(ViewPrintJob::FirstPageOrientation(*source, kind, mode)));
    // Puts the origin at the paper's edge instead of at the printer's margins.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    CDC dc;
    pkui::AttachPainter(dc, &painter, &printer, true);
    ViewPrintJob job;
    int pages = 0;
    if (job.Begin(&dc, std::move(source), kind, mode))
    {
        // Read before End, after which the count would be 0.
        pages = job.GetPageCount();
        for (int page = 1; page <= pages; ++page)
        {
            if (page > 1)
            {
                // Page 1 got its orientation before the painter began. Qt applies a changed layout
                // to the next page, so this must come before newPage.
                job.PreparePage(&dc, page);
                printer.newPage();
            }
            job.PrintPage(page);
        }
    }
    // Taken apart from the inside out: the job draws through dc, and dc through the painter.
    // Ending the painter finishes the file, which must happen before it is removed or renamed.
    job.End();
    dc.Detach();
    painter.end();
    // Nothing to print writes no file; a finished one replaces the old only once it is whole.
    if (pages == 0)
    {
        QFile::remove(partial);
        return 0;
    }
    // QFile::rename does not overwrite, so an existing file has to be out of the way first.
    QFile::remove(file);
    if (!QFile::rename(partial, file))
        return 0;
    return pages;
}
} // namespace Printing
