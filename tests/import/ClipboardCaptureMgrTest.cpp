/*
 * Exercises the manager that imports from the clipboard, either on request or on each clipboard
 * change. The fakes stand for the clipboard, the view with its host and the toolbar, while the
 * format storage is real and works in a temporary folder. A test picks a recent format, attaches
 * the manager and then toggles, notifies or refreshes it. Results show in the list of captures
 * filled by the manager's callback and in the messages and counters of the fake view.
 */
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TempFolder.h"

#include "foundation/PreferenceIds.h"
#include "import/ClipboardCaptureMgr.h"
#include "import/IImportClipboard.h"
#include "import/IPartsImportView.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A test sets the text and the format name directly. Empty text is reported as NoText, which is
// how a clipboard holding only something like a picture looks to the manager.
class FakeClipboard : public IImportClipboard
{
public:
    TextRead ReadUnicodeText(CString& out) override
    {
        out = text;
        return text.IsEmpty() ? TextRead::NoText : TextRead::Text;
    }
    bool ReadFormat(const CString&, std::vector<uint8_t>&) override { return false; }
    bool HasFormat(const CString& name) override { return name == format; }
    bool Place(const CString&, const CString&, const std::vector<uint8_t>&) override { return false; }

    CString text;
    CString format;
};

// Plays both the import view and the capture host, so that one object records the messages, the
// command bar updates and the focus calls of a test.
class FakeView : public IPartsImportView, public ICaptureHost
{
public:
    void EndGridEdits() override {}
    bool CheckProjectEditable() override { return editable; }
    void RefreshViews() override {}
    CString AskImportFileName() override { return CString(); }
    IImportClipboard& GetClipboard() override { return clipboard; }
    std::shared_ptr<PartsImportFormat> RunWizard(RawImportSource&, const CString&, bool&) override
    {
        return nullptr;
    }
    void PlaySoundFile(const CString&) override {}
    void ShowMessage(const CString& text, const CString& caption, unsigned) override
    {
        messages.push_back(text);
        captions.push_back(caption);
    }
    PartsImportTarget GetImportTarget() override { return PartsImportTarget(); }

    IPartsImportView& GetImportView() override { return *this; }
    void UpdateCommandBars() override { ++commandBarUpdates; }
    void FocusCurrentPanel() override { ++focused; }

    FakeClipboard clipboard;
    bool editable = true;
    std::vector<CString> messages;
    std::vector<CString> captions;
    int commandBarUpdates = 0;
    int focused = 0;
};

class FakeToolbar : public ICaptureToolbar
{
public:
    void SetFilterNames(const std::vector<CString>& shown) override
    {
        names = shown;
        // Filling the list drops the selection, so the manager has to choose a format again each
        // time it refills the toolbar. An index of -1 means that nothing is chosen, and the
        // selected name is then empty.
        selected = -1;
    }
    void SelectFilter(int index) override { selected = index; }
    CString GetSelectedFilter() const override { return selected >= 0 ? names.at(selected) : CString(); }

    std::vector<CString> names;
    int selected = -1;
};

struct Capture
{
    CString format;
    bool automatic;
};

class ClipboardCaptureTest : public ::testing::Test
{
protected:
    // Preferences and storage are installed globally, then two formats, "Shop" and "Cut list", are
    // saved as files that the tests can choose or remove.
    ClipboardCaptureTest()
    {
        UserPrefsBase::SetInstance(prefs);
        ImportServiceRegistry::Instance().SetFormatStorage(storage);
        for (const wchar_t* name : {L"Shop", L"Cut list"})
        {
            auto format = storage->NewPartsFormat(L"\t");
            // The options are changed in a local copy, so they must be set back on the format
            // before it is saved.
            ImportOptions options = format->GetOptions();
            options.name = name;
            format->SetOptions(options);
            EXPECT_TRUE(storage->SavePartsFormatAs(*format));
        }
    }
    // Takes both global registrations back, so that no later test reaches this fixture's storage
    // or preferences.
    ~ClipboardCaptureTest() override
    {
        ImportServiceRegistry::Instance().SetFormatStorage(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    // The recent name must be in the preferences before Attach, which fills the toolbar and makes
    // the choice from it.
    void AttachWithChosen(const CString& recent)
    {
        prefs->texts[PrefId::ImportMRUCBFilter] = recent;
        mgr.Attach(&toolbar, &view);
    }
    // Auto-capture on with the named stored format chosen.
    void TurnOn(const CString& recent)
    {
        AttachWithChosen(recent);
        // This is a toggle, so TurnOn must be called while auto-capture is off; called while on,
        // it would switch it off and the check below would fail.
        mgr.ToggleAutoCapture();
        ASSERT_TRUE(mgr.IsAutoCaptureOn());
    }

    // The folder is declared before the storage, whose initialiser uses it, and so it is also
    // removed after the storage is gone.
    TempFolder folder;
    FakePrefs* prefs = new FakePrefs; // owned by the preferences once installed
    std::shared_ptr<ImportFormatStorageSvc> storage =
        std::make_shared<ImportFormatStorageSvc>(folder.Folder("Filters"));
    FakeView view;
    FakeToolbar toolbar;
    std::vector<Capture> captures;
    // Records the capture instead of importing. The view is cast to the import interface before
    // the addresses are compared, because it has two bases. The manager is declared last, so it is
    // destroyed before the toolbar and the view it was attached to.
    ClipboardCaptureMgr mgr{[this](IPartsImportView& target, const CString& name, bool automatic) {
        EXPECT_EQ(&target, static_cast<IPartsImportView*>(&view));
        captures.push_back({name, automatic});
    }};
};
} // namespace

TEST_F(ClipboardCaptureTest, TheListHoldsTheStoredFormatsAndChoosesTheRecentOneWhateverItsCase)
{
    struct Case
    {
        const wchar_t* recent;
        const wchar_t* chosen;
    };
    // The match ignores case but yields the stored spelling, so "shop" chooses "Shop". A name that
    // is not stored, or no name, chooses nothing.
    for (const Case& c :
         {Case{L"shop", L"Shop"}, Case{L"CUT LIST", L"Cut list"}, Case{L"Gone", L""}, Case{L"", L""}})
    {
        AttachWithChosen(c.recent);
        // The same manager is attached again for each case, and the count stays at 2 because the
        // list is replaced and not added to.
        EXPECT_EQ(toolbar.names.size(), 2u);
        EXPECT_EQ(mgr.GetSelectedFilter(), CString(c.chosen)) << ToUtf8(CString(c.recent));
    }
}

TEST_F(ClipboardCaptureTest, AutoCaptureTurnsOnOnlyForAChosenFormatThatLoadsInAnEditableProject)
{
    struct Case
    {
        const wchar_t* recent;
        bool editable;
        bool on;
        size_t messages;
    };
    // The cases are a stored format in an editable project, the same format in a project that may
    // not be edited, and no format at all. Only the last one brings a message from the manager.
    for (const Case& c :
         {Case{L"Shop", true, true, 0}, Case{L"Shop", false, false, 0}, Case{L"", true, false, 1}})
    {
        // A new manager for each case, so that the on or off state of the one before does not
        // carry over.
        ClipboardCaptureMgr fresh{[](IPartsImportView&, const CString&, bool) {}};
        view.messages.clear();
        view.editable = c.editable;
        prefs->texts[PrefId::ImportMRUCBFilter] = c.recent;
        fresh.Attach(&toolbar, &view);
        fresh.ToggleAutoCapture();
        EXPECT_EQ(fresh.IsAutoCaptureOn(), c.on) << ToUtf8(CString(c.recent)) << c.editable;
        ASSERT_EQ(view.messages.size(), c.messages);
        if (c.messages)
        {
            EXPECT_EQ(view.messages[0].Find(L"Please first select a saved import filter."), 0);
            EXPECT_EQ(view.captions[0], CString(L"Clipboard Capture"));
        }
        // Where the first toggle turned capture on, this one turns it off; where it was refused,
        // this is a second attempt that must be refused too.
        fresh.ToggleAutoCapture();
        EXPECT_FALSE(fresh.IsAutoCaptureOn());
    }
}

TEST_F(ClipboardCaptureTest, AFormatWhoseFileIsGoneDoesNotTurnOn)
{
    AttachWithChosen(L"Shop");
    // The name is still chosen in the toolbar after its file has gone, so only loading the format
    // on the toggle can reveal the loss.
    std::filesystem::remove(folder.Path() / "Filters" / "Shop.pkf");
    mgr.ToggleAutoCapture();
    EXPECT_FALSE(mgr.IsAutoCaptureOn());
}

TEST_F(ClipboardCaptureTest, AClipboardChangeIsCapturedOnlyWithTextThatIsNotTheProgramsOwn)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* format;
        bool captured;
    };
    // Marks a clipboard format as the program's own. In the last case below there is text to
    // import, yet this format's presence keeps it from being captured.
    mgr.AddOwnFormat(L"Plankora Parts");
    TurnOn(L"Cut list");
    for (const Case& c : {Case{L"Side\t2\t3/4\t12\t30", L"", true}, Case{L"", L"Picture", false},
                          Case{L"Side\t2", L"Plankora Parts", false}})
    {
        captures.clear();
        view.clipboard.text = c.text;
        view.clipboard.format = c.format;
        const int updates = view.commandBarUpdates;
        mgr.OnClipboardChanged();
        // The command bars are updated once for each notice, whether or not anything is captured.
        EXPECT_EQ(view.commandBarUpdates, updates + 1);
        ASSERT_EQ(captures.size(), c.captured ? 1u : 0u) << ToUtf8(CString(c.format));
        if (c.captured)
        {
            EXPECT_EQ(captures[0].format, CString(L"Cut list"));
            EXPECT_TRUE(captures[0].automatic);
        }
    }
}

TEST_F(ClipboardCaptureTest, NoChangeIsCapturedWhileOffOrWhileACaptureRuns)
{
    view.clipboard.text = L"Side\t2";
    AttachWithChosen(L"Shop");
    // A format is chosen and there is text, so only the switch being off keeps this from being
    // captured.
    mgr.OnClipboardChanged();
    EXPECT_TRUE(captures.empty());

    int nested = 0;
    // The callback reaches the manager through this pointer, which is set once the manager has
    // been constructed.
    ClipboardCaptureMgr* running = nullptr;
    ClipboardCaptureMgr reentrant{[&](IPartsImportView&, const CString&, bool) {
        ++nested;
        // A message box of the import lets the next notice in.
        running->OnClipboardChanged();
    }};
    running = &reentrant;
    reentrant.Attach(&toolbar, &view);
    reentrant.ToggleAutoCapture();
    reentrant.OnClipboardChanged();
    // The inner notice is dropped while the first capture is still running; if it were taken, each
    // capture would start another without end.
    EXPECT_EQ(nested, 1);
}

TEST_F(ClipboardCaptureTest, TheProgramsOwnCopyTurnsAutoCaptureOff)
{
    TurnOn(L"Shop");
    mgr.SuspendAutoCapture();
    EXPECT_FALSE(mgr.IsAutoCaptureOn());
    // Suspending is not a toggle: a second call leaves auto-capture off and does not turn it on
    // again.
    mgr.SuspendAutoCapture();
    EXPECT_FALSE(mgr.IsAutoCaptureOn());
}

TEST_F(ClipboardCaptureTest, ChoosingNothingOrLosingTheChosenFileTurnsAutoCaptureOffWithAMessage)
{
    TurnOn(L"Shop");
    // Clearing the choice alone does not stop auto-capture here; the validation that follows
    // notices it and gives the message.
    toolbar.SelectFilter(-1);
    mgr.ValidateAutoCapture();
    EXPECT_FALSE(mgr.IsAutoCaptureOn());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(
        view.messages[0],
        CString(L"No saved import filter is specified.\n\nClipboard Auto-Capture has been turned off."));

    TurnOn(L"Shop");
    std::filesystem::remove(folder.Path() / "Filters" / "Shop.pkf");
    // Refreshing reads the stored formats again. With "Shop" gone only "Cut list" remains, the
    // running capture loses its format, and a second message joins the first.
    mgr.Refresh();
    EXPECT_FALSE(mgr.IsAutoCaptureOn());
    EXPECT_EQ(toolbar.names, std::vector<CString>{L"Cut list"});
    EXPECT_EQ(view.messages.size(), 2u);
}

TEST_F(ClipboardCaptureTest, CaptureNowRunsWithTheChosenFormatOrAsksForOne)
{
    // With no format chosen, a manual capture only shows a message: nothing is captured and the
    // focus stays where it was.
    AttachWithChosen(L"");
    mgr.CaptureNow();
    EXPECT_TRUE(captures.empty());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.focused, 0);

    AttachWithChosen(L"Shop");
    mgr.CaptureNow();
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].format, CString(L"Shop"));
    // Auto-capture is off throughout, so a manual capture does not depend on it. The callback is
    // told that the capture was not automatic, and the focus then goes to the current panel.
    EXPECT_FALSE(captures[0].automatic);
    EXPECT_EQ(view.focused, 1);
}

TEST_F(ClipboardCaptureTest, TheSoundAndSummarySwitchesToggle)
{
    // The two switches start with opposite values, so together they show a change in both
    // directions. The toggles are static and work on the preferences alone, so no manager has to
    // be attached.
    prefs->switches[PrefId::ImportPlaySoundsOnCapture] = true;
    prefs->switches[PrefId::ImportShowSummaryOnCapture] = false;
    ClipboardCaptureMgr::TogglePlaySounds();
    ClipboardCaptureMgr::ToggleShowSummary();
    EXPECT_FALSE(prefs->switches[PrefId::ImportPlaySoundsOnCapture]);
    EXPECT_TRUE(prefs->switches[PrefId::ImportShowSummaryOnCapture]);
}
