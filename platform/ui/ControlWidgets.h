#pragma once

// Makes the Qt widget of a standard control from its window class and style (layer-internal).

#include "platform/ui/QtWnd.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class QLabel;

namespace pkui
{

// The widget of a control of the class (see DialogTemplate.h), with its notifications wired to
// whichever window owns the widget when they fire.
QWidget* CreateControlWidget(const CString& className, DWORD style, DWORD exStyle, const CString& text,
                             QWidget* parent);
// A window object of the class that suits the window class, for controls a template makes.
std::unique_ptr<CWnd> CreateControlObject(const CString& className);
// Sends the notification of a control widget to its window's parent.
void Notify(QWidget* widget, UINT code);
// The text a static shows for a text with '&' marks ("&&" shows one '&').
QString StaticText(const CString& text);

} // namespace pkui

// Check boxes and radio buttons whose state changes on a click only when their style is automatic.
// A check box of several lines (BS_MULTILINE) breaks its text between words to fit its width, with
// the box beside the first line when its text sits at the top (BS_TOP).
class CCheckBoxWidget : public CHostWidget<QCheckBox>
{
public:
    using CHostWidget<QCheckBox>::CHostWidget;
    bool m_automatic = true;
    bool m_multiline = false;
    bool m_top = false;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override
    {
        if (m_automatic)
            QCheckBox::nextCheckState();
    }
    // The whole rectangle takes the click, as the system's check boxes do.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CRadioButtonWidget : public CHostWidget<QRadioButton>
{
public:
    using CHostWidget<QRadioButton>::CHostWidget;
    bool m_automatic = true;

protected:
    // An automatic radio button is checked by a click and clears the others of its group.
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CPushLikeWidget : public CHostWidget<QPushButton>
{
public:
    using CHostWidget<QPushButton>::CHostWidget;
    bool m_automatic = true;

protected:
    void nextCheckState() override
    {
        if (m_automatic)
            QPushButton::nextCheckState();
    }
};
