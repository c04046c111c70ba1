#include "foundation/ResourceBase.h"
#include "foundation/ResourceDialogHelpers.h"

#include <gtest/gtest.h>

#include <map>

namespace {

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
    window.text = L"Same";
    SetWindowTextIfChanged(window, L"Same");
    EXPECT_EQ(window.sets, 0);
    SetWindowTextIfChanged(window, L"Other");
    EXPECT_EQ(window.sets, 1);
    EXPECT_EQ(window.text, CString(L"Other"));
}
