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
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

inline QWidget* WidgetOf(CWnd* wnd)
{
    return wnd ? pkui::GetWidget(wnd) : nullptr;
}

// Test support for windows: a modal dialog driven step by step, clicks and texts of its controls,
// the layout check of what a person would see, and answers to the next modal dialog.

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
        this->MapMessage(StepMessage, [this](WPARAM, LPARAM) {
            if (m_next < steps.size())
                steps[m_next++](*this);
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
        this->PostMessage(StepMessage);
        return result;
    }

private:
    size_t m_next = 0;
};

inline void Click(CWnd& dialog, int id)
{
    QWidget* widget = WidgetOf(dialog.GetDlgItem(id));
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

inline bool IsShown(CWnd& dialog, int id)
{
    CWnd* wnd = dialog.GetDlgItem(id);
    return wnd && wnd->IsWindowVisible();
}

// The controls a person reads or works: texts, buttons, boxes.
inline bool IsControl(const QWidget* widget)
{
    if (widget->parentWidget() && widget->parentWidget()->inherits("QTabBar"))
        return false;
    // A line edit places its own icon buttons (a file edit's browse button) inside itself.
    if (widget->parentWidget() && widget->parentWidget()->inherits("QLineEdit"))
        return false;
    return widget->inherits("QLabel") || widget->inherits("QAbstractButton") ||
           widget->inherits("QLineEdit") || widget->inherits("QComboBox") ||
           widget->inherits("QAbstractSpinBox");
}

// A Help button that is there with its text but cannot be pressed.
inline void ExpectHelpShownButDisabled(CWnd& dialog, int id)
{
    CWnd* help = dialog.GetDlgItem(id);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(TextOf(dialog, id), CString(L"Help"));
    EXPECT_TRUE(IsShown(dialog, id));
    EXPECT_FALSE(help->IsWindowEnabled());
}

// What a person would see: every shown control lies inside the window that holds it, overlaps no
// other shown control there and has room for its whole text. The picture is saved for a look.
inline void ExpectLaidOutWell(CWnd& dialog, const char* pictureName)
{
    QWidget* top = WidgetOf(&dialog);
    ASSERT_NE(top, nullptr);
    std::map<QWidget*, std::vector<std::pair<std::string, QRect>>> seen;
    int checked = 0;
    for (QWidget* child : top->findChildren<QWidget*>())
    {
        if (!child->isVisibleTo(top) || !IsControl(child))
            continue;
        ++checked;
        QWidget* holder = child->parentWidget();
        const QRect r = child->geometry();
        const std::string name = child->metaObject()->className() + std::string(" \"") +
                                 child->property("text").toString().left(30).toStdString() + "\"";
        EXPECT_TRUE(holder->rect().contains(r)) << name << " is cut off by its window";
        for (const auto& [otherName, other] : seen[holder])
            EXPECT_FALSE(r.intersects(other)) << name << " overlaps " << otherName;
        seen[holder].emplace_back(name, r);
        if (auto* label = qobject_cast<QLabel*>(child))
        {
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(r.width()), r.height())
                    << name << " has no room for its text";
            else
                EXPECT_LE(label->sizeHint().width(), r.width()) << name << " has no room for its text";
        }
        else if (auto* push = qobject_cast<QPushButton*>(child))
        {
            // A push button's size hint has the style's least width; what counts is its text.
            constexpr int Padding = 8;
            EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text()) + Padding, r.width())
                << name << " has no room for its text";
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
        {
            EXPECT_LE(button->sizeHint().width(), r.width()) << name << " has no room for its text";
        }
    }
    EXPECT_GT(checked, 0);
    const QImage picture = top->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') +
                             QString::fromLatin1(pictureName)));
}

// Presses the button of that text in the next modal dialog, once it is open.
inline void PressInNextDialog(const QString& text, const std::function<void(QWidget*)>& before = {})
{
    QTimer::singleShot(0, [text, before] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
        {
            PressInNextDialog(text, before);
            return;
        }
        if (before)
            before(modal);
        for (auto* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == text && button->isVisible())
            {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    });
}

inline void Tick(QWidget* modal, const QString& text)
{
    for (auto* button : modal->findChildren<QAbstractButton*>())
        if (button->text() == text)
            button->click();
}
