/*
 * Tests a static control that acts as a link: which addresses it agrees to open, and how its
 * colour follows the visited state. The fixture swaps the opening function for one that records
 * the address and answers with openSucceeds, so no browser starts. A test sets an address, opens
 * it by call or by mouse, then compares the record, the visited flag and the text colour.
 */
#include "platform/uikit/COXStaticHyperLink.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr UINT kLinkId = 1201;

// Records what the link asked to open instead of opening it.
class StaticHyperLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opening function is shared by the whole class and this one captures the fixture, so
        // TearDown must put the old one back; otherwise a later link would call into a destroyed
        // object.
        previous = COXStaticHyperLink::SetOpenUrlFunction([this](const CString& url) {
            opened.push_back(url);
            return openSucceeds;
        });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(
            link.Create(L"Visit our site", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), &parent, kLinkId));
    }
    void TearDown() override { COXStaticHyperLink::SetOpenUrlFunction(previous); }

    QColor TextColour() { return pkui::GetWidget(&link)->palette().color(QPalette::WindowText); }
    static QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

    COXStaticHyperLink::OpenUrlFunction previous;
    std::vector<CString> opened;
    // Read when the link opens, so a test can change it at any time before the click.
    bool openSucceeds = true;
    CWnd parent;
    COXStaticHyperLink link;
};

} // namespace

TEST_F(StaticHyperLinkTest, OnlyWebAndMailLinksOpen)
{
    struct Case
    {
        const wchar_t* url;
        bool opens;
    };
    // Only http, https and mailto pass, in any case and with blanks around them. A scheme with
    // nothing after it is refused, as are paths and other schemes.
    const Case cases[] = {
        {L"https://example.com/help", true},
        {L"http://example.com", true},
        {L"HTTPS://EXAMPLE.COM/", true},
        {L"mailto:shop@example.com", true},
        {L"  https://example.com/padded  ", true},
        {L"", false},
        {L"file:///etc/passwd", false},
        {L"/usr/bin/xterm", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L"ftp://example.com/file", false},
        {L"http://", false},
        {L"mailto:", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(pkui::ToQString(c.url).toStdString());
        opened.clear();
        // The same link serves all cases, so the mark left by an earlier success must be cleared
        // or it would show up in the next case.
        link.SetVisited(FALSE);
        link.SetURL(c.url);
        EXPECT_EQ(link.OpenURL(), c.opens ? TRUE : FALSE);
        EXPECT_EQ(opened.size(), c.opens ? 1U : 0U);
        EXPECT_EQ(link.IsVisited(), c.opens ? TRUE : FALSE);
    }
}

TEST_F(StaticHyperLinkTest, AClickOpensTheLinkAndTurnsItTheVisitedColour)
{
    link.SetURL(L"https://example.com/help");
    QWidget* widget = pkui::GetWidget(&link);
    EXPECT_TRUE(widget->font().underline());
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(TextColour(), Colour(COXStaticHyperLink::kDefaultLinkColor));

    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], CString(L"https://example.com/help"));
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(TextColour(), Colour(COXStaticHyperLink::kDefaultVisitedColor));

    // The link is already visited, so a new visited colour must show at once without another
    // click.
    link.SetVisitedColor(RGB(10, 120, 30));
    EXPECT_EQ(TextColour(), QColor(10, 120, 30));
}

TEST_F(StaticHyperLinkTest, AFailedOpenOrAReleaseOffTheLinkLeavesItUnvisited)
{
    link.SetURL(L"https://example.com/help");
    QWidget* widget = pkui::GetWidget(&link);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 10));
    // The link is 200 by 20 pixels, so (250, 60) lies outside it and the press comes to nothing.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(250, 60));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(link.IsVisited());

    openSucceeds = false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 10));
    // The opener was asked this time, but its refusal must keep the link unvisited and in its
    // first colour.
    EXPECT_EQ(opened.size(), 1U);
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(TextColour(), Colour(COXStaticHyperLink::kDefaultLinkColor));
}
