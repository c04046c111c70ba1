/*
 * Lets a test operate a modal dialog from inside and inspect its controls. Scripted wraps a dialog
 * class and plays a list of steps through posted messages, while the free functions click, read
 * and measure controls by way of the Qt widgets behind them. The steps must be filled in before
 * DoModal, and one of them has to end the dialog, as nothing here closes it when the list runs
 * out.
 */
#pragma once

#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

// Passes null through, so a control that does not exist ends as a failed assertion in Click and
// not as a crash.
inline QWidget* WidgetOf(CWnd* wnd)
{
    return wnd ? pkui::GetWidget(wnd) : nullptr;
}

// A dialog that runs the test's steps one by one once it is open, each from a posted message, so
// that DoModal can be driven as a person would drive it.
template <class Dialog>
class Scripted : public Dialog
{
public:
    static constexpr UINT StepMessage = WM_APP + 77;
    using Step = std::function<void(Scripted&)>;

    template <class... Args>
    explicit Scripted(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
        // The handler captures this, so the object has to stay where it was constructed.
        this->MapMessage(StepMessage, [this](WPARAM, LPARAM) {
            // The index moves on before the step runs, so a message handled during a step cannot
            // start the same step again.
            if (m_next < steps.size())
                steps[m_next++](*this);
            // The next step is posted and not called directly, which lets the events caused by
            // this one be handled in between. Nothing is posted once the window is gone.
            if (m_next < steps.size() && this->m_hWnd)
                this->PostMessage(StepMessage);
            return LRESULT(0);
        });
    }

    std::vector<Step> steps;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        // Posted after the base class has set up its controls, so the first step finds them
        // filled.
        this->PostMessage(StepMessage);
        return result;
    }

private:
    size_t m_next = 0;
};

inline void Click(CWnd& dialog, int id)
{
    QWidget* widget = WidgetOf(dialog.GetDlgItem(id));
    // A failed ASSERT leaves only Click; the step that called it carries on.
    ASSERT_NE(widget, nullptr) << id;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

inline CString TextOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// False both for a hidden control and for one that does not exist.
inline bool IsShown(CWnd& dialog, int id)
{
    CWnd* wnd = dialog.GetDlgItem(id);
    return wnd && wnd->IsWindowVisible();
}

// What a person would see: every shown control lies inside the dialog, overlaps no other shown
// control and has room for its whole text. The picture is saved for a look.
inline void ExpectLaidOutWell(CWnd& dialog, const char* pictureName)
{
    QWidget* top = WidgetOf(&dialog);
    ASSERT_NE(top, nullptr);
    CRect client;
    dialog.GetClientRect(&client);
    std::vector<std::pair<std::string, CRect>> seen;
    for (QWidget* child : top->findChildren<QWidget*>())
    {
        // Only direct children are measured. Group boxes are left out because they enclose other
        // controls and would count as overlapping them.
        if (!child->isVisibleTo(top) || child->parentWidget() != top || child->inherits("QGroupBox"))
            continue;
        const QRect g = child->geometry();
        // The right and bottom edges are exclusive: left 10 and width 20 give right 30. Controls
        // that merely touch therefore have no common area.
        const CRect r(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
        const std::string name = child->metaObject()->className() + std::string(" ") +
                                 child->property("text").toString().left(30).toStdString();
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r) << name << " is cut off by the dialog";
        for (const auto& [otherName, other] : seen)
        {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(&r, &other)) << name << " overlaps " << otherName;
        }
        seen.emplace_back(name, r);
        if (auto* label = qobject_cast<QLabel*>(child))
        {
            // A wrapped label may grow downwards, so its height at the present width counts. Other
            // labels need their full text on the width they have.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(g.width()), g.height())
                    << name << " has no room for its text";
            else
                EXPECT_LE(label->sizeHint().width(), g.width()) << name << " has no room for its text";
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
        {
            EXPECT_LE(button->sizeHint().width(), g.width()) << name << " has no room for its text";
        }
    }
    const QImage picture = top->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') +
                             QString::fromLatin1(pictureName)));
}
