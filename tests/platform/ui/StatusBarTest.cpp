/*
 * Exercises a status bar attached to a frame window: which panes it makes from a list of ids, what
 * text they show, and how an idle pass changes them. The fixture installs a string loader backed
 * by a fixed table, then creates the frame, then the bar, which takes the frame as its parent.
 * Checks read a pane through the bar's own calls or through the Qt label that carries its number.
 * The frame's update handlers read two public fields, so a test sets those fields and then sends
 * the idle message.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <map>

namespace
{

constexpr UINT ID_INDICATOR_MODE = 41101;

// Id 41999 has no entry here, and the tests count on that for a pane whose string cannot be
// loaded.
const std::map<UINT, CString>& Strings()
{
    static const std::map<UINT, CString> strings{{ID_INDICATOR_CAPS, L"CAP"},
                                                 {ID_INDICATOR_NUM, L"NUM"},
                                                 {ID_INDICATOR_SCRL, L"SCRL"},
                                                 {ID_INDICATOR_MODE, L"EDIT"},
                                                 {41102, L"Opens a project\nOpen"}};
    return strings;
}

class CBarFrame : public CFrameWnd
{
public:
    CBarFrame()
    {
        // The handlers read the fields when they run, so a new value shows at the next update
        // pass. The caps and scroll-lock indicators get no handler on purpose.
        ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, [this](CCmdUI* ui) { ui->Enable(numOn ? TRUE : FALSE); });
        ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, [this](CCmdUI* ui) { ui->SetText(modeText); });
    }
    bool numOn = true;
    const wchar_t* modeText = L"EDIT";
};

class StatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loader is global to CString, which is why TearDown takes it out again. An unknown id
        // returns false and leaves the text as it was.
        CString::SetStringLoader([](UINT id, CString& text) {
            const auto found = Strings().find(id);
            if (found == Strings().end())
                return false;
            text = found->second;
            return true;
        });
        frame = new CBarFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(bar.Create(frame));
    }
    void TearDown() override
    {
        // The bar goes before the frame, as its window belongs to the frame.
        bar.DestroyWindow();
        frame->DestroyWindow();
        CString::SetStringLoader(nullptr);
    }
    QString LabelText(int pane)
    {
        // A label without the property would read as pane 0, so tests ask only for panes 1 and up.
        for (QLabel* label : pkui::GetWidget(&bar)->findChildren<QLabel*>())
            if (label->property("pkPane").toInt() == pane)
                return label->text();
        return "<none>";
    }

    CBarFrame* frame = nullptr;
    CStatusBar bar;
};

} // namespace

TEST_F(StatusBarTest, PanesShowTheirIdsTextsAndTheMessagePaneTheFramesPrompts)
{
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(bar.SetIndicators(indicators, 4));
    // The bar is the frame's own.
    EXPECT_EQ(qobject_cast<QMainWindow*>(pkui::GetWidget(frame))->statusBar(), pkui::GetWidget(&bar));
    EXPECT_EQ(bar.GetCount(), 4);
    // The index is the position in the array: the number-lock id is third, so 2.
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(bar.CommandToIndex(41999), -1);
    EXPECT_EQ(bar.GetItemID(3), ID_INDICATOR_SCRL);
    EXPECT_EQ(bar.GetPaneText(1), CString(L"CAP"));
    EXPECT_EQ(LabelText(1), QString("CAP"));

    frame->SetMessageText(41102); // the prompt: the string up to its line break
    EXPECT_EQ(bar.GetPaneText(0), CString(L"Opens a project"));
    bar.SetPaneText(0, L"Ready");
    EXPECT_EQ(bar.GetPaneText(0), CString(L"Ready"));
    // A passing prompt (a tool tip's) clears; the pane's own text comes back.
    qobject_cast<QStatusBar*>(pkui::GetWidget(&bar))->showMessage("Hovered");
    qobject_cast<QStatusBar*>(pkui::GetWidget(&bar))->clearMessage();
    EXPECT_EQ(bar.GetPaneText(0), CString(L"Ready"));

    // An id without a string still makes its pane, and the call says so.
    const UINT unknown[] = {ID_SEPARATOR, 41999};
    EXPECT_FALSE(bar.SetIndicators(unknown, 2));
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(LabelText(2), QString("<none>")); // the old panes are gone
}

TEST_F(StatusBarTest, UpdateHandlersEnableAndRetitleIndicatorsAndBlankThoseWithoutAHandler)
{
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_MODE};
    ASSERT_TRUE(bar.SetIndicators(indicators, 4));
    struct Case
    {
        bool numOn;
        const wchar_t* mode;
        QString caps;
        QString num;
        QString modeShown;
    };
    // The rows run in order on one bar. The third repeats the first, so the pane that row two
    // blanked must get its text back.
    const Case cases[] = {
        {true, L"EDIT", "", "NUM", "EDIT"},
        {false, L"OVR", "", "", "OVR"},
        {true, L"EDIT", "", "NUM", "EDIT"},
    };
    for (const Case& c : cases)
    {
        frame->numOn = c.numOn;
        frame->modeText = c.mode;
        // The idle pass reaches the bar as a message.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(LabelText(1), c.caps) << "no handler: blank";
        EXPECT_EQ(LabelText(2), c.num);
        EXPECT_EQ(LabelText(3), c.modeShown);
        EXPECT_EQ(bar.GetPaneStyle(2) & SBPS_DISABLED, c.numOn ? 0u : SBPS_DISABLED);
    }
    // Without disabling for want of a handler, the caps pane keeps its text.
    bar.OnUpdateCmdUI(frame, FALSE);
    // The caps pane is still disabled from the last pass, so it stays blank until its style is
    // reset.
    EXPECT_EQ(LabelText(1), QString());
    bar.SetPaneStyle(1, SBPS_NORMAL);
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(LabelText(1), QString("CAP"));
}
