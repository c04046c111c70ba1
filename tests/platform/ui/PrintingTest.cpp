/*
 * Runs whole print jobs and a preview through CView's print loop and checks the pages drawn, the
 * resolution and the text that lands in the PDF file. CCutListView announces two pages, draws a
 * different text on each and records the calls it gets, while PdfText reads the finished file
 * back. The output file, the margins and the printer are shared by all tests in the process, so
 * each test that changes them puts them back or clears them at its end.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/CView.h"
#include "platform/ui/QtPrinting.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

class CCutListView : public CView
{
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page count has to be set before DoPreparePrinting, so that the job is prepared with
        // a known range and OnPrint is called for pages 1 and 2.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
    {
        began = pDC->IsPrinting() != FALSE;
        // Taken from the DC of the job itself, so the test can tell a printer's resolution from
        // the 96 of a screen.
        dpi = pDC->GetDeviceCaps(LOGPIXELSY);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        CFont font;
        // The size is in tenths of a point, so 120 means 12 points; passing pDC scales the font to
        // the resolution of the device being printed on.
        font.CreatePointFont(120, L"DejaVu Sans", pDC);
        CFont* old = pDC->SelectObject(&font);
        CString line;
        line.Format(L"Cut list page %u of %u", pInfo->m_nCurPage, pInfo->GetMaxPage());
        pDC->TextOut(pInfo->m_rectDraw.left + 100, pInfo->m_rectDraw.top + 100, line);
        CRect box(pInfo->m_rectDraw.left + 100, pInfo->m_rectDraw.top + 400, pInfo->m_rectDraw.left + 2000,
                  pInfo->m_rectDraw.top + 800);
        // Page 1 and the page after it get different texts, which lets the test prove that each
        // page's content went to its own page of the file.
        pDC->DrawText(pInfo->m_nCurPage == 1 ? CString(L"Maple 3/4 x 11 1/4") : CString(L"Oak 1 x 5 1/2"),
                      &box, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        // The old font goes back before the function returns, because the local font is destroyed
        // there and must not still be selected in the DC.
        pDC->SelectObject(old);
        pages.push_back(pInfo->m_nCurPage);
        drawWidth = pInfo->m_rectDraw.Width();
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ended = true; }

    std::vector<UINT> pages;
    bool began = false;
    bool ended = false;
    int dpi = 0;
    int drawWidth = 0;
};

// Gives an empty string when pdftotext cannot be started or ends with an error, so the page count
// check in the caller fails instead of the test crashing. The wait has no time limit, and the
// final "-" sends the text to standard output.
QString PdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Sends print jobs to a file for as long as the object lives. The destructor clears the setting
// and does not bring back an earlier path, so these scopes are not meant to be nested.
struct OutputFileScope
{
    explicit OutputFileScope(const CString& path) { CPrinterSettings::Get().SetOutputFile(path); }
    ~OutputFileScope() { CPrinterSettings::Get().SetOutputFile(nullptr); }
};

} // namespace

TEST(Printing, TwoPagesPrintToAPdfFileThroughTheViewsPrintLoop)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cutlist.pdf"));
    // Declared after dir, so it is destroyed first: the setting is cleared before the temporary
    // folder goes away.
    const OutputFileScope output(CString(pdf.toStdWString()));
    CCutListView view;
    // The view lives on the stack, so automatic deletion has to be off.
    view.m_bAutoDelete = FALSE;
    view.OnFilePrint();
    EXPECT_TRUE(view.began);
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.pages, (std::vector<UINT>{1, 2}));
    EXPECT_GT(view.dpi, 96) << "the printer's resolution, not the screen's";
    EXPECT_GT(view.drawWidth, 0);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString text = PdfText(pdf);
    // pdftotext ends each page with a form feed. Two pages therefore split into three parts, the
    // last one empty, and SkipEmptyParts drops it.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Cut list page 1 of 2")));
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Maple 3/4 x 11 1/4")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Cut list page 2 of 2")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Oak 1 x 5 1/2")));
}

// This view never sets a last page, so the print loop has no count to go by and is expected to
// stop after page 1.
TEST(Printing, AJobOfUnknownLengthPrintsOnePage)
{
    class COnePageView : public CView
    {
    public:
        void OnPrint(CDC*, CPrintInfo* pInfo) override { pages.push_back(pInfo->m_nCurPage); }
        std::vector<UINT> pages;
    };
    QTemporaryDir dir;
    const OutputFileScope output(CString(dir.filePath(QStringLiteral("one.pdf")).toStdWString()));
    COnePageView view;
    view.m_bAutoDelete = FALSE;
    view.OnFilePrint();
    EXPECT_EQ(view.pages, std::vector<UINT>{1});
}

TEST(Printing, ThePreviewDrawsThePagesOfTheJobAndEndsWhenClosed)
{
    class CPreviewedView : public CCutListView
    {
    public:
        void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView) override
        {
            previewEnded = true;
            printPressed = pInfo->m_bPrintPressed != FALSE;
            CCutListView::OnEndPrintPreview(pDC, pInfo, point, pView);
        }
        bool previewEnded = false;
        // Starts as true so that the check for false passes only if OnEndPrintPreview really ran
        // and copied the value.
        bool printPressed = true;
    };
    CPreviewedView view;
    view.m_bAutoDelete = FALSE;
    // The preview is modal and OnFilePrintPreview does not return until it closes. The timer is
    // therefore set up beforehand; it fires inside the preview's own event loop and closes the
    // dialog from there.
    QTimer::singleShot(0, [] {
        if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            preview->reject();
    });
    view.OnFilePrintPreview();
    EXPECT_TRUE(view.previewEnded);
    EXPECT_FALSE(view.printPressed);
    // Only the first two entries are fixed, as a preview may draw a page more than once.
    ASSERT_GE(view.pages.size(), 2u);
    EXPECT_EQ(view.pages[0], 1u);
    EXPECT_EQ(view.pages[1], 2u);
}

TEST(Printing, APdfFileChosenInThePrintDialogReceivesTheJob)
{
    // A view that prints on the chosen printer without asking again, as the program's own print
    // dialog does once the user chose the printer (or file) through its Setup button.
    class CChosenPrinterView : public CCutListView
    {
    public:
        BOOL OnPreparePrinting(CPrintInfo* pInfo) override
        {
            // The flag must be set before the base class calls DoPreparePrinting, which is where
            // the dialog would otherwise come up.
            pInfo->m_pPD->m_dwFlags |= PD_RETURNDEFAULT;
            return CCutListView::OnPreparePrinting(pInfo);
        }
    };
    QTemporaryDir dir;
    {
        // An earlier job sent to a file of its own.
        const OutputFileScope earlier(CString(dir.filePath(QStringLiteral("earlier.pdf")).toStdWString()));
        CChosenPrinterView view;
        view.m_bAutoDelete = FALSE;
        view.OnFilePrint();
    }
    // What the system's print dialog leaves on the printer when "Print to File (PDF)" is chosen.
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    // The file is set on the shared printer directly, not through CPrinterSettings. The job must
    // go there even though the scope above has just set and cleared a path of its own.
    QPrinter& printer = pkui::GetPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen);
    CChosenPrinterView view;
    view.m_bAutoDelete = FALSE;
    view.OnFilePrint();
    EXPECT_TRUE(view.began);
    EXPECT_EQ(view.pages, (std::vector<UINT>{1, 2}));
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_TRUE(PdfText(chosen).contains(QStringLiteral("Cut list page 2 of 2")));
    // The printer outlives this test, so a later job must not find the file name still set.
    printer.setOutputFileName(QString());
}

TEST(Printing, MarginsKeepTheirValueThroughThePrinter)
{
    CPrinterSettings& settings = CPrinterSettings::Get();
    const RECT before = settings.GetMargins();
    // Every margin a user may set comes back as it went in: a page setup confirmed unchanged
    // stores what it showed.
    for (int margin = 0; margin <= 3000; ++margin)
    {
        // A conversion between units may round wrongly for just a few values, so all 3001 are
        // tried rather than some samples.
        settings.SetMargins(CRect(margin, margin, margin, margin));
        const RECT read = settings.GetMargins();
        ASSERT_EQ(read.left, margin);
        ASSERT_EQ(read.top, margin);
        ASSERT_EQ(read.right, margin);
        ASSERT_EQ(read.bottom, margin);
    }
    settings.SetMargins(before);
}
