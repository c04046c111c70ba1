#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceBase.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// Counts the calls to SetWindowText, so a test can tell an avoided write from one that stored an
// equal text.
struct FakeWindow
{
    CString text;
    int sets = 0;
    void SetWindowText(LPCTSTR value)
    {
        text = value;
        ++sets;
    }
    void GetWindowText(CString& out) const { out = text; }
};

struct FakeDialog
{
    std::map<int, FakeWindow> controls;
    // Returns null for an unknown id and uses find, so that a lookup does not create the control.
    FakeWindow* GetDlgItem(int id)
    {
        const auto it = controls.find(id);
        return it == controls.end() ? nullptr : &it->second;
    }
};

} // namespace

TEST(ResourceDialogHelpers, ControlsTakeProviderTexts)
{
    SetResourceProvider(nullptr);
    FakeWindow window;
    SetWindowTextFromResource(window, 4);
    EXPECT_EQ(window.text, CString(L"Edge Banding"));
    SetWindowTextWithPrefix(window, 4549, L"> ");
    EXPECT_EQ(window.text, CString(L"> OK"));

    FakeDialog dialog;
    // Naming a key is enough to create an empty window under that id.
    dialog.controls[1];
    dialog.controls[2];
    dialog.controls[9];
    SetHelpButtonText(dialog);
    EXPECT_EQ(dialog.controls[1].text, CString(L"OK"));
    EXPECT_EQ(dialog.controls[2].text, CString(L"Cancel"));
    EXPECT_EQ(dialog.controls[9].text, CString(L"Help"));

    FakeDialog noHelp;
    noHelp.controls[1];
    SetHelpButtonText(noHelp); // missing controls are passed over
    EXPECT_EQ(noHelp.controls[1].text, CString(L"OK"));
}

TEST(ResourceDialogHelpers, SetWindowTextIfChangedLeavesEqualTextAlone)
{
    FakeWindow window;
    // Assigned directly and not through SetWindowText, so the count is still zero.
    window.text = L"Same";
    SetWindowTextIfChanged(window, L"Same");
    EXPECT_EQ(window.sets, 0);
    SetWindowTextIfChanged(window, L"Other");
    EXPECT_EQ(window.sets, 1);
    EXPECT_EQ(window.text, CString(L"Other"));
}

namespace
{

// A provider that answers every id with one fixed text of its own.
class OneTextProvider : public ResourceBase
{
public:
    // The getters hand out references, so the texts have to be members that live as long as the
    // provider.
    CString text = L"Display";
    CString none;
    std::vector<CString> names;
    const CString& GetText(int) override { return text; }
    const CString& GetHeaderText(int) override { return text; }
    CString GetFirstLine(int) override { return text; }
    CString GetAfterFirstLine(int) override { return none; }
    bool HasText(int) override { return true; }
    void GetLanguageNames(std::vector<CString>& out) override { out = names; }
    const CString& GetLanguageFile(const CString&) override { return none; }
    const CString& GetLanguage() override { return none; }
    const CString& GetLanguageName() override { return none; }
    const CString& GetDefaultLanguage() override { return none; }
    bool IsDefaultLanguage() override { return true; }
    const CString& GetLanguageFolder() override { return none; }
    void GetProposalLanguages(std::vector<CString>& out) override { out = names; }
    void LoadProposalTexts(const CString&) override {}
    const CString& GetProposalText(int) override { return text; }
};

struct FakePage
{
    struct
    {
        // A bit set beforehand shows that the helper adds its flag and keeps the others: 0x20 |
        // 0x08 is 0x28.
        unsigned long dwFlags = 0x20;
        LPCTSTR pszTitle = nullptr;
    } m_psp;
};

} // namespace

TEST(ResourceDialogHelpers, PropertyPageTitlePointsIntoTheProvidersText)
{
    FakePage page;
    SetResourceProvider(nullptr);
    SetPropertyPageTitle(page, 4664);
    // Without a provider the helper leaves the title unset.
    EXPECT_EQ(page.m_psp.pszTitle, nullptr);

    auto* provider = new OneTextProvider;
    SetResourceProvider(provider);
    SetPropertyPageTitle(page, 4664);
    // This compares addresses, not characters. The page points into the provider's own string, so
    // the provider must outlive the use of the title and the string must not change meanwhile.
    EXPECT_EQ(page.m_psp.pszTitle, provider->text.GetString());
    EXPECT_EQ(page.m_psp.dwFlags, 0x28u);
    SetResourceProvider(nullptr);
}
