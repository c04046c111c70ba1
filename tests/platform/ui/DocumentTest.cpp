/*
 * Checks how a document, its template, its view and the frame act together when files are created,
 * saved, opened and listed as recent. DocumentFixture wires up a program object, a single-document
 * template and a recent file list, and scripted prompts stand in for the questions a person would
 * answer. Most tests call NewDocument, change the text and flags, then drive the document through
 * save and open calls on files in a temporary directory. The text document stores its text twice,
 * which gives failures a point half way through, and its view records the hints it receives. The
 * template reuses one document object, so the pointer taken at the start of a test still serves
 * after later opens.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CRecentFileList.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace
{

// A document of one text; it can be told to fail half way through writing or reading.
class CTextDoc : public CDocument
{
    DECLARE_DYNCREATE(CTextDoc)

public:
    // The text goes into the archive twice. With failWrite set the exception comes after the first
    // copy, so a save breaks when part of the output already exists. Loading keeps the first
    // string and reads the second just to consume it; both branches must agree on the number and
    // order of strings.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << text;
            if (failWrite)
                throw CArchiveException(CArchiveException::generic, GetPathName());
            ar << text;
        }
        else
        {
            CString first;
            CString second;
            ar >> first;
            // Assigning before the second read means that a file with a single string has already
            // changed the text when that read throws. The failed-open test depends on this
            // half-read state.
            text = first;
            ar >> second;
        }
    }
    // Empties the object before it is filled again, because the same document serves one file
    // after another. Without the reset, text from the previous file would survive opening an empty
    // one.
    void DeleteContents() override
    {
        text.Empty();
        ++cleared;
    }
    // Keeps the events in order of arrival, so a test can compare the whole sequence or just the
    // last entry.
    void OnDocumentEvent(DocumentEvent e) override { events.push_back(e); }

    CString text;
    bool failWrite = false;
    int cleared = 0;
    std::vector<DocumentEvent> events;
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

class CTextView : public CView
{
    DECLARE_DYNCREATE(CTextView)

public:
    // Records the arguments, then lets the base class do its normal work. hints grows by one entry
    // per call, while lastSender and lastHint hold the latest call alone; both are borrowed
    // pointers.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        hints.push_back(lHint);
        lastSender = pSender;
        lastHint = pHint;
        CView::OnUpdate(pSender, lHint, pHint);
    }
    std::vector<LPARAM> hints;
    CView* lastSender = nullptr;
    CObject* lastHint = nullptr;
};
IMPLEMENT_DYNCREATE(CTextView, CView)

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"Plankora") {}
};

// A file that cannot be opened gives an empty array, just like an empty file, so a caller must
// rule out an empty result before using it as a reference.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CString Path(const QTemporaryDir& dir, const char* name)
{
    return CString(dir.filePath(QString::fromLatin1(name)).toStdWString());
}

// The program object, the template and the one document of a test.
struct DocumentFixture
{
    // The template is registered with the program object and also kept in templ, through which the
    // tests open files. The recent list stays a member of the fixture and is lent to the program
    // object by pointer.
    DocumentFixture()
    {
        auto* t = new CSingleDocTemplate(0, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTestFrame),
                                         RUNTIME_CLASS(CTextView));
        // The fields are separated by newlines, so their order matters. The tests rely on two of
        // them: a document without a path is titled "Project", and a chosen name without an
        // extension gets ".pkd".
        t->SetDocStrings(
            L"\nUntitled\nProject\nPlankora Projects (*.pkd)\n.pkd\nPlankora.Project\nPlankora Project");
        app.AddDocTemplate(t);
        templ = t;
        app.m_pRecentFileList = &recent;
    }
    // Members die in reverse order of declaration, so recent goes before app. Clearing the pointer
    // first keeps app from holding the address of a dead list during its own destruction.
    ~DocumentFixture() { app.m_pRecentFileList = nullptr; }
    // Passing no path asks the template for a new document. The static_cast is valid because the
    // template was built with the runtime class of CTextDoc; a null result stays null.
    CTextDoc* NewDocument() { return static_cast<CTextDoc*>(templ->OpenDocumentFile(nullptr, TRUE, FALSE)); }

    CScriptedPromptProvider prompts;
    // Declared after prompts and before app, so the scripted answers are in force for the program
    // object's whole life and the scope ends while prompts still exists.
    CPromptProviderScope scope{&prompts};
    CTestApp app;
    CRecentFileList recent{0, L"Recent File List", L"File%d", 4};
    CSingleDocTemplate* templ = nullptr;
};

} // namespace

TEST(Document, NewDocumentIsUntitledInTheFrameTitleAndHasItsView)
{
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), L"Project");
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(doc->GetViews().size(), 1u);
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), doc->GetViews().front());
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Project - Plankora");
    // Comparing the whole vector also proves that creating a document raises no second event.
    EXPECT_EQ(doc->events, std::vector<CDocument::DocumentEvent>{CDocument::onAfterNewDocument});
}

TEST(Document, SaveThenOpenRoundTripsAndSetsPathTitleAndRecentFiles)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    doc->text = L"Maple shelves";
    doc->SetModifiedFlag();
    const CString path = Path(dir, "shelves.pkd");
    ASSERT_TRUE(doc->DoSave(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), L"shelves.pkd");
    EXPECT_EQ(f.recent.GetAt(0), path);

    // The text changes without SetModifiedFlag, so the document still counts as unmodified and the
    // open below replaces the text without asking.
    doc->text = L"changed";
    ASSERT_EQ(f.templ->OpenDocumentFile(path), doc) << "one document object serves every file";
    EXPECT_EQ(f.prompts.GetQuestions().size(), 0u) << "an unmodified document is not asked about";
    EXPECT_EQ(doc->text, L"Maple shelves");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->events.back(), CDocument::onAfterOpenDocument);
    CString title;
    AfxGetMainWnd()->GetWindowText(title);
    EXPECT_EQ(title, L"shelves.pkd - Plankora");
}

TEST(Document, AFailedSaveLeavesTheOldFileAsItWasAndTheDocumentModified)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    doc->text = L"first version";
    const CString path = Path(dir, "cabinet.pkd");
    ASSERT_TRUE(doc->DoSave(path));
    // Taken after a good save, these bytes are the reference for the failed one. The check for
    // emptiness matters because ReadAll also returns nothing when it cannot open the file.
    const QByteArray before = ReadAll(QString::fromStdWString(path.str()));
    ASSERT_FALSE(before.isEmpty());

    doc->text = L"second version, much longer than the first";
    doc->SetModifiedFlag();
    doc->failWrite = true;
    // The document already has a writable path, so no file name is asked for. Serialize throws
    // after its first string, and the old file must survive that.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ReadAll(QString::fromStdWString(path.str())), before);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(f.prompts.GetQuestions().size(), 1u) << "the failure is reported";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cabinet.pkd")})
        << "no temporary file is left behind";
}

TEST(Document, AZeroLengthFileOpensAsAnEmptyDocumentWithoutReading)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    const CString path = Path(dir, "empty.pkd");
    {
        // Opening for writing creates the file with no bytes in it, and the inner scope closes it
        // before the document opens it. Serialize would fail on such a file, since its first read
        // finds no string.
        QFile file(QString::fromStdWString(path.str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    doc->text = L"left over";
    ASSERT_EQ(f.templ->OpenDocumentFile(path), doc);
    EXPECT_TRUE(doc->text.IsEmpty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
}

TEST(Document, AFailedOpenIsReportedAndLeavesAFreshDocumentNotAHalfReadOne)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    doc->text = L"kept";
    const CString good = Path(dir, "good.pkd");
    ASSERT_TRUE(doc->DoSave(good));
    // One string of the two the document reads: reading stops half way.
    const CString truncated = Path(dir, "truncated.pkd");
    {
        // The archive is closed before the file, because closing it flushes the buffered string
        // into a file that must still be open.
        CFile file(truncated, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString(L"half");
        ar.Close();
        file.Close();
    }
    EXPECT_EQ(f.templ->OpenDocumentFile(truncated), nullptr);
    ASSERT_EQ(f.prompts.GetQuestions().size(), 1u);
    // Serialize had already set the text to "half" when the second read failed, so an empty text
    // shows that the contents were cleared after the failure, not just before the read.
    EXPECT_TRUE(doc->text.IsEmpty()) << "what was read is dropped";
    EXPECT_EQ(doc->GetTitle(), L"Project");
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_FALSE(doc->IsModified());

    // A file that cannot be opened at all leaves the current document as it was.
    ASSERT_NE(f.templ->OpenDocumentFile(good), nullptr);
    // Unlike the truncated file, a missing one fails before the current contents are cleared, so
    // text and path still belong to good.pkd.
    EXPECT_EQ(f.templ->OpenDocumentFile(Path(dir, "missing.pkd")), nullptr);
    EXPECT_EQ(doc->text, L"kept");
    EXPECT_EQ(doc->GetPathName(), good);
}

TEST(Document, SaveModifiedAsksAndFollowsTheAnswer)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    const CString path = Path(dir, "asked.pkd");
    ASSERT_TRUE(doc->DoSave(path));

    doc->SetModifiedFlag();
    f.prompts.AddAnswer(IDCANCEL);
    // False tells the caller to give up whatever would have discarded the document; Yes with a
    // good save and No both return true.
    EXPECT_FALSE(doc->SaveModified());
    ASSERT_EQ(f.prompts.GetQuestions().size(), 1u);
    const PromptRequest question = f.prompts.GetQuestions().front();
    EXPECT_EQ(question.text, L"Save changes to asked.pkd?");
    // The mask strips icon and default-button bits, leaving the button set alone to compare.
    EXPECT_EQ(question.type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_EQ(question.helpId, AFX_IDP_ASK_TO_SAVE);

    f.prompts.AddAnswer(IDNO);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified()) << "No keeps the changes unsaved";

    // The flag is still set from before, as No did not clear it, so this call asks again and takes
    // the Yes.
    doc->text = L"saved by yes";
    f.prompts.AddAnswer(IDYES);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    // A second document without template or view reads the file from disk, so the check does not
    // lean on what doc holds in memory.
    CTextDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.text, L"saved by yes");
}

TEST(Document, SavingANewOrReadOnlyDocumentAsksForAName)
{
    QTemporaryDir dir;
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    // Cancelled: nothing is written.
    CFileDialog::ScriptAnswers({CString()});
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    const CString chosen = Path(dir, "chosen");
    CFileDialog::ScriptAnswers({chosen});
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->GetPathName(), chosen + L".pkd") << "the default extension is added";

    const std::string narrow = QString::fromStdWString(doc->GetPathName().str()).toStdString();
    ASSERT_EQ(chmod(narrow.c_str(), 0444), 0);
    const CString copy = Path(dir, "copy.pkd");
    // The path is known by now, but the file behind it has lost its write permission, so
    // DoFileSave turns to the dialog again and takes this answer.
    CFileDialog::ScriptAnswers({copy});
    EXPECT_TRUE(doc->DoFileSave()) << "a read-only file is saved under a new name";
    EXPECT_EQ(doc->GetPathName(), copy);
}

TEST(Document, UpdateAllViewsPassesTheHintToEveryViewButTheSender)
{
    DocumentFixture f;
    CTextDoc* doc = f.NewDocument();
    auto* view = static_cast<CTextView*>(doc->GetViews().front());
    // Drops hints recorded while the view was being set up, so the counts below start from zero.
    view->hints.clear();
    CTextDoc hint;
    doc->UpdateAllViews(nullptr, 7, &hint);
    ASSERT_EQ(view->hints.size(), 1u);
    EXPECT_EQ(view->hints.back(), 7);
    EXPECT_EQ(view->lastHint, &hint);
    doc->UpdateAllViews(view, 8);
    EXPECT_EQ(view->hints.size(), 1u) << "the sender does not hear its own update";
}

TEST(Document, RecentFileListKeepsNewestFirstWithoutDuplicates)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 3);
    // With room for three: a; b a; then /A.pkd replaces /a.pkd because case is ignored, giving A
    // b; then c A b; then d c A, with b pushed off the end.
    for (LPCTSTR name : {L"/a.pkd", L"/b.pkd", L"/A.pkd", L"/c.pkd", L"/d.pkd"})
        list.Add(name);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0), L"/d.pkd");
    EXPECT_EQ(list.GetAt(1), L"/c.pkd");
    EXPECT_EQ(list.GetAt(2), L"/A.pkd");
}

TEST(Document, TheRecentFilesStandNumberedInTheMenuInPlaceOfTheirItem)
{
    DocumentFixture f;
    ASSERT_NE(f.NewDocument(), nullptr);
    CWnd* frame = AfxGetMainWnd();
    constexpr UINT ID_NOBODY = 40901;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_OPEN, L"&Open...");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_NOBODY, L"Nobody");
    const auto texts = [&menu] {
        std::vector<CString> all;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            all.push_back(text);
        }
        return all;
    };
    const auto grayed = [&menu](UINT id) { return (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };

    menu.UpdateItems(frame, TRUE);
    // An empty list leaves the placeholder item with its own text, merely grayed.
    EXPECT_EQ(texts(), (std::vector<CString>{L"&Open...", L"Recent File", L"", L"Nobody"}));
    EXPECT_TRUE(grayed(ID_FILE_MRU_FILE1)) << "nothing to open yet";

    for (LPCTSTR name :
         {L"/a&b.pkd", L"/projects/kitchen.pkd", L"/home/someone/shop/2026/customers/long.pkd"})
        f.recent.Add(name);
    menu.UpdateItems(frame, TRUE);
    // The newest name comes first. The long path loses its leading folders to "...", and the
    // ampersand in a&b is doubled so that the menu shows it instead of underlining the next
    // letter.
    EXPECT_EQ(texts(), (std::vector<CString>{L"&Open...", L"&1 /.../2026/customers/long.pkd",
                                             L"&2 /projects/kitchen.pkd", L"&3 /a&&b.pkd", L"", L"Nobody"}));
    // The entries take consecutive ids from ID_FILE_MRU_FILE1 upwards, so three names use offsets
    // 0 to 2.
    for (UINT id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + 3; ++id)
        EXPECT_FALSE(grayed(id));
    // The list turned one item into three and moved this one from position 3 to 5, so the update
    // loop has to follow the grown menu to reach it.
    EXPECT_TRUE(grayed(ID_NOBODY)) << "the items after the list are still updated";

    // Each opening shows the list as it is now, never an entry that went.
    f.recent.Remove(0);
    menu.UpdateItems(frame, TRUE);
    EXPECT_EQ(texts(), (std::vector<CString>{L"&Open...", L"&1 /projects/kitchen.pkd", L"&2 /a&&b.pkd", L"",
                                             L"Nobody"}));
    // Removing index 0 moves the rest up, so doing it twice empties the two-entry list and the
    // placeholder returns.
    f.recent.Remove(0);
    f.recent.Remove(0);
    menu.UpdateItems(frame, TRUE);
    EXPECT_EQ(texts(), (std::vector<CString>{L"&Open...", L"Recent File", L"", L"Nobody"}));
    EXPECT_TRUE(grayed(ID_FILE_MRU_FILE1));
}
