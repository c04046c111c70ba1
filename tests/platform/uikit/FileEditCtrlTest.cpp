/*
 * Tests an edit control that holds a file or folder name, with a browse button, a filter and a
 * check that the name exists. The choosers take scripted answers instead of opening, and names are
 * checked against real entries in a temporary folder. Flags decide between file and folder mode
 * and whether a folder gets a closing separator. The last test runs the control inside a dialog,
 * where data exchange binds the edits and a failed check makes UpdateData fail and raises a
 * prompt.
 */
#include "platform/uikit/CFileEditCtrl.h"

#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace file_edit_ctrl_test
{
namespace
{

constexpr UINT kFolderFlags = 0x2C; // browse for a folder, ending it with a separator
constexpr UINT kFileFlags = 0x21;   // one file
constexpr int IDC_FOLDER = 517;
constexpr int IDC_LOGO = 550;

// Gives null when the control's widget is not a line edit.
QLineEdit* LineOf(CWnd* wnd)
{
    return qobject_cast<QLineEdit*>(pkui::GetWidget(wnd));
}

CString Text(CWnd* wnd)
{
    CString text;
    wnd->GetWindowText(text);
    return text;
}

struct Host
{
    Host() { parent.CreateEx(0, nullptr, L"host", WS_VISIBLE, CRect(0, 0, 300, 80), nullptr, 0); }
    CWnd parent;
};

// A page with a folder edit bound to a member control and a logo edit bound by its text only.
class FoldersDialog : public CDialog
{
public:
    explicit FoldersDialog(const CDialogTemplate& t) : CDialog(t) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        // Each check names its edit by id alone, so it comes after the exchange that puts a file
        // edit behind that id.
        DDX_FileEditCtrl(pDX, IDC_FOLDER, folderEdit, kFolderFlags);
        DDX_FileEditCtrl(pDX, IDC_FOLDER, folder, kFolderFlags);
        DDV_FileEditCtrl(pDX, IDC_FOLDER);
        DDX_FileEditCtrl(pDX, IDC_LOGO, logo, kFileFlags);
        DDV_FileEditCtrl(pDX, IDC_LOGO);
    }

    CFileEditCtrl folderEdit;
    CString folder;
    CString logo;
};

CDialogTemplate FoldersTemplate()
{
    CDialogTemplate t;
    t.caption = L"File Locations";
    t.cx = 220;
    t.cy = 70;
    t.items = {
        dlg::LText(L"&Projects:", IDC_STATIC, 7, 9, 50, 8),
        dlg::EditText(IDC_FOLDER, 60, 7, 153, 14, ES_AUTOHSCROLL),
        dlg::LText(L"&Logo:", IDC_STATIC, 7, 29, 50, 8),
        dlg::EditText(IDC_LOGO, 60, 27, 153, 14, ES_AUTOHSCROLL),
        dlg::DefPushButton(L"OK", IDOK, 109, 49, 50, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 163, 49, 50, 14),
    };
    return t;
}

} // namespace

TEST(FileEditCtrlTest, TheBrowseButtonPutsTheChoiceInTheEdit)
{
    TempFolder temp;
    const CString folder = FromUtf8(temp.MakeFolder("Projects"));
    Host host;

    CFileEditCtrl folderEdit;
    ASSERT_TRUE(
        folderEdit.Create(kFolderFlags, WS_CHILD | WS_VISIBLE, CRect(5, 5, 295, 27), &host.parent, 1));
    auto* browse = LineOf(&folderEdit)->findChild<QAction*>("pkBrowse");
    ASSERT_NE(browse, nullptr);
    EXPECT_TRUE(browse->isVisible());

    // The folder chooser's answer gets its separator; a cancel keeps what was there.
    CFolderPickerDialog::ScriptAnswers({folder, CString()});
    // The click uses up the first scripted answer. The empty second one acts as a cancel for the
    // Browse call below.
    browse->trigger();
    EXPECT_EQ(Text(&folderEdit), folder + L"/");
    EXPECT_FALSE(folderEdit.Browse());
    EXPECT_EQ(Text(&folderEdit), folder + L"/");

    // Without the separator flag the folder comes as chosen.
    folderEdit.SetFlags(CFileEditCtrl::modeFolder);
    // The plain folder mode hides the button, yet Browse can still be called from code.
    EXPECT_FALSE(browse->isVisible());
    CFolderPickerDialog::ScriptAnswers({folder});
    EXPECT_TRUE(folderEdit.Browse());
    EXPECT_EQ(Text(&folderEdit), folder);

    // File mode opens the file dialog.
    CFileEditCtrl fileEdit;
    ASSERT_TRUE(fileEdit.Create(kFileFlags, WS_CHILD | WS_VISIBLE, CRect(5, 40, 295, 62), &host.parent, 2));
    // The text has nulls inside it, so its length must be given or it would end at the first one.
    // The 46 characters are 26 for the name, 17 for the patterns and three nulls, the last being
    // the literal's own.
    fileEdit.SetFilter(CString(std::wstring(L"Images (*.bmp;*.png;*.jpg)\0*.bmp;*.png;*.jpg\0", 46)));
    CFileDialog::ScriptAnswers({temp.File("logo.png")});
    EXPECT_TRUE(fileEdit.Browse());
    EXPECT_EQ(Text(&fileEdit), temp.File("logo.png"));
}

TEST(FileEditCtrlTest, FiltersComeInEitherForm)
{
    struct Case
    {
        std::wstring given;
        const wchar_t* expected;
    };
    // The first row ends in one null and the second in two; both become the closing "||". Text
    // already written with bars comes back unchanged, and an empty filter stays empty.
    const Case cases[] = {
        {std::wstring(L"Images (*.png)\0*.png\0", 21), L"Images (*.png)|*.png||"},
        {std::wstring(L"A\0*.a\0B\0*.b;*.c\0\0", 17), L"A|*.a|B|*.b;*.c||"},
        {L"Projects (*.pkd)|*.pkd||", L"Projects (*.pkd)|*.pkd||"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFECFileDialog::FilterText(CString(c.given)), CString(c.expected));
}

TEST(FileEditCtrlTest, ValidationRefusesWhatIsNotThereOrOfTheWrongKind)
{
    TempFolder temp;
    temp.MakeFolder("Exports");
    WriteBytes(temp.Path() / "logo.png", "png");
    const std::string root = temp.Path().string();
    struct Case
    {
        UINT flags;
        std::string text;
        bool valid;
        std::string message;
    };
    // Blanks alone count as no name, and a folder passes with or without its closing separator. An
    // empty name in file mode gets the same folder wording, so the message does not depend on the
    // mode there.
    const Case cases[] = {
        {kFolderFlags, "", false, "Please enter an existing folder name."},
        {kFolderFlags, "   ", false, "Please enter an existing folder name."},
        {kFolderFlags, root + "/Missing", false, root + "/Missing does not exist."},
        {kFolderFlags, root + "/logo.png", false, root + "/logo.png is not a folder."},
        {kFolderFlags, root + "/Exports", true, ""},
        {kFolderFlags, root + "/Exports/", true, ""},
        {kFileFlags, "", false, "Please enter an existing folder name."},
        {kFileFlags, root + "/none.png", false, root + "/none.png does not exist."},
        {kFileFlags, root + "/Exports", false, root + "/Exports is not a file."},
        {kFileFlags, root + "/logo.png", true, ""},
    };
    Host host;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CFileEditCtrl edit;
        ASSERT_TRUE(edit.Create(c.flags, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 22), &host.parent, 3));
        edit.SetWindowText(FromUtf8(c.text));
        CString message;
        EXPECT_EQ(edit.Validate(message) != FALSE, c.valid);
        // A valid name leaves the message empty, so the last column is compared in every row.
        EXPECT_EQ(message, FromUtf8(c.message));
    }

    // The program's own texts take the place of the built-in ones.
    const CFileEditCtrl::Texts saved = CFileEditCtrl::GetTexts();
    CFileEditCtrl::Texts french;
    french.doesNotExist = L"%1 n'existe pas.";
    CFileEditCtrl::SetTexts(french);
    CFileEditCtrl edit;
    ASSERT_TRUE(edit.Create(kFileFlags, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 22), &host.parent, 4));
    edit.SetWindowText(FromUtf8(root + "/x"));
    CString message;
    EXPECT_FALSE(edit.Validate(message));
    CFileEditCtrl::SetTexts(saved);
    EXPECT_EQ(message, FromUtf8(root + "/x n'existe pas."));
}

TEST(FileEditCtrlTest, TheExchangeKeepsTheDialogOpenUntilBothNamesExist)
{
    TempFolder temp;
    const std::string projects = temp.MakeFolder("Projects");
    WriteBytes(temp.Path() / "logo.png", "png");
    CScriptedPromptProvider prompts;
    // While this scope lives, prompts go to the scripted provider, which records them. The
    // provider is declared first so that it outlives the scope.
    CPromptProviderScope scope(&prompts);

    FoldersDialog dialog(FoldersTemplate());
    // The member is set before the dialog is created, because the exchange during creation copies
    // it into the edit.
    dialog.folder = FromUtf8(projects);
    ASSERT_TRUE(dialog.CreateIndirect(FoldersTemplate()));
    ASSERT_EQ(dialog.GetDlgItem(IDC_FOLDER), &dialog.folderEdit);
    auto* logoEdit = dynamic_cast<CFileEditCtrl*>(dialog.GetDlgItem(IDC_LOGO));
    ASSERT_NE(logoEdit, nullptr); // the exchange made a control of the template's edit
    EXPECT_EQ(logoEdit->GetFlags(), kFileFlags);
    EXPECT_NE(LineOf(logoEdit)->findChild<QAction*>("pkBrowse"), nullptr);
    EXPECT_EQ(Text(&dialog.folderEdit), FromUtf8(projects));

    // An empty logo name is refused; so is a missing one, with the path in the message.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    logoEdit->SetWindowText(temp.File("missing.png"));
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // One prompt for each failed UpdateData: the folder passes its check both times, and only the
    // logo is refused.
    const std::vector<PromptRequest> asked = prompts.GetQuestions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, CString(L"Please enter an existing folder name."));
    EXPECT_EQ(asked[1].text, temp.File("missing.png") + L" does not exist.");

    // A disabled edit is not checked; once both names exist the folder comes back with its separator.
    logoEdit->EnableWindow(FALSE);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    // The folder was given without a separator; the folder flags add it on the way out.
    EXPECT_EQ(dialog.folder, FromUtf8(projects + "/"));
    logoEdit->EnableWindow(TRUE);
    logoEdit->SetWindowText(temp.File("logo.png"));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.logo, temp.File("logo.png"));
    // Still two: neither the disabled edit nor the valid names raised another prompt.
    EXPECT_EQ(prompts.GetQuestions().size(), 2u);
    dialog.DestroyWindow();
}

} // namespace file_edit_ctrl_test
