/*
 * Creates the Qt widget that stands in for a standard control and translates its window styles
 * into Qt settings. CreateControlWidget picks a builder by class name, and CreateControlObject
 * picks the window object by the same names; joining the two is left to the caller. Qt signals run
 * small lambdas that call pkui::Notify, which looks up the owning window at that moment and lets
 * it inform its parent. The check box and radio button classes add wrapped text and group handling
 * that the plain Qt widgets lack.
 */
#include "platform/ui/ControlWidgets.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace
{

// Siblings with equal values of this property form one radio group. Unset values compare equal
// too, so unmarked siblings count as a single group.
const char* const RadioGroupProperty = "pkRadioGroup";

// Window class names are compared without regard to case, as the system does.
bool IsClass(const CString& className, LPCTSTR name)
{
    return className.CompareNoCase(name) == 0;
}

// The button kind is a number in the masked bits, not a set of flags, so it must be compared as a
// whole. Notifications hang on clicked rather than toggled, so setting the state from code sends
// none.
QWidget* CreateButton(DWORD style, const QString& text, QWidget* parent)
{
    const DWORD type = style & BS_TYPEMASK;
    switch (type)
    {
    case BS_GROUPBOX:
    {
        auto* box = new CHostWidget<QGroupBox>(text, parent);
        // In a dialog template the controls inside a group box are its siblings, not its children.
        // Letting the mouse through keeps the box from swallowing their clicks when it lies above
        // them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    {
        const bool automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        if (style & BS_PUSHLIKE)
        {
            auto* button = new CPushLikeWidget(text, parent);
            button->setCheckable(true);
            button->m_automatic = automatic;
            // In a dialog Qt makes push buttons auto-default, which would let Enter press
            // whichever has the focus; only the default style may claim that here.
            button->setAutoDefault(false);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [button] { pkui::Notify(button, BN_CLICKED); });
            return button;
        }
        auto* box = new CCheckBoxWidget(text, parent);
        box->m_automatic = automatic;
        box->m_multiline = style & BS_MULTILINE;
        // BS_VCENTER is made of the bits of BS_TOP and BS_BOTTOM together, so testing the BS_TOP
        // bit alone would also match centred text.
        box->m_top = (style & BS_VCENTER) == BS_TOP;
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(box, &QAbstractButton::clicked, box, [box] { pkui::Notify(box, BN_CLICKED); });
        return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    {
        auto* radio = new CRadioButtonWidget(text, parent);
        // Qt's own exclusivity would join all siblings under one parent and refuse to uncheck the
        // checked one. Both would defeat the grouping done in nextCheckState.
        radio->setAutoExclusive(false);
        radio->m_automatic = type == BS_AUTORADIOBUTTON;
        QObject::connect(radio, &QAbstractButton::clicked, radio,
                         [radio] { pkui::Notify(radio, BN_CLICKED); });
        return radio;
    }
    default:
    {
        auto* button = new CHostWidget<QPushButton>(text, parent);
        button->setDefault(type == BS_DEFPUSHBUTTON);
        button->setAutoDefault(false);
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button] { pkui::Notify(button, BN_CLICKED); });
        return button;
    }
    }
}

// One class name covers two Qt widgets, chosen by ES_MULTILINE, so later code must not assume
// either type. The initial text goes in through the constructor, before the change signal is
// connected, so creation sends no EN_CHANGE.
QWidget* CreateEdit(DWORD style, DWORD exStyle, const QString& text, QWidget* parent)
{
    if (style & ES_MULTILINE)
    {
        auto* edit = new CHostWidget<QPlainTextEdit>(text, parent);
        edit->setReadOnly(style & ES_READONLY);
        // Tab moves on to the next control instead of entering a tab character.
        edit->setTabChangesFocus(true);
        // Text that may scroll sideways must not wrap, so either horizontal style turns wrapping
        // off; only WS_HSCROLL also brings a scroll bar.
        edit->setLineWrapMode((style & WS_HSCROLL) || (style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                               : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        if (!(exStyle & WS_EX_CLIENTEDGE) && !(style & WS_BORDER))
            edit->setFrameShape(QFrame::NoFrame);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { pkui::Notify(edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new CHostWidget<QLineEdit>(text, parent);
    edit->setReadOnly(style & ES_READONLY);
    edit->setFrame((exStyle & WS_EX_CLIENTEDGE) || (style & WS_BORDER));
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    // The pattern must match the entire text: "12" passes and "1a" is refused, while the star lets
    // the field be emptied. The edit owns the validator and deletes it.
    if (style & ES_NUMBER)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    if (style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The signal textChanged also fires when code sets the text, so EN_CHANGE is not proof of
    // typing.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { pkui::Notify(edit, EN_CHANGE); });
    return edit;
}

// Takes the unconverted text because StaticText both converts it and resolves the '&' marks.
QWidget* CreateStatic(DWORD style, const CString& text, QWidget* parent)
{
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ)
    {
        auto* line = new CHostWidget<QFrame>(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    auto* label = new CHostWidget<QLabel>(pkui::StaticText(text), parent);
    // Otherwise the label would guess the format and could render text that looks like HTML as
    // markup.
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment alignment = Qt::AlignTop | Qt::AlignLeft;
    if (type == SS_CENTER)
        alignment = Qt::AlignTop | Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        alignment = Qt::AlignTop | Qt::AlignRight;
    // Only the vertical part is replaced: top and right becomes centred and right.
    if (style & SS_CENTERIMAGE)
        alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    label->setAlignment(alignment);
    // The left, centred and right statics wrap at word breaks.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    if (style & SS_SUNKEN)
    {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    return label;
}

QWidget* CreateCombo(DWORD style, QWidget* parent)
{
    auto* combo = new CHostWidget<QComboBox>(parent);
    // The low two bits hold the kind of combo box. CBS_DROPDOWNLIST has both set, so the kind is
    // compared by value and that box stays non-editable.
    const DWORD type = style & 0x3;
    combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // By default Enter in an editable combo box would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The signal activated comes only from a choice by the user, even of the item already
    // selected; changing the index in code sends no CBN_SELCHANGE.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                     [combo](int) { pkui::Notify(combo, CBN_SELCHANGE); });
    if (combo->isEditable())
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [combo](const QString&) { pkui::Notify(combo, CBN_EDITCHANGE); });
    return combo;
}

// Without LBS_NOTIFY no signal is connected and the list stays silent. With neither
// multiple-selection style Qt's single selection remains, and LBS_EXTENDEDSEL wins when both are
// set.
QWidget* CreateList(DWORD style, QWidget* parent)
{
    auto* list = new CHostWidget<QListWidget>(parent);
    list->setSortingEnabled(style & LBS_SORT);
    if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    if (style & LBS_NOTIFY)
    {
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
            // The selection signal also fires for changes made in code, which can set this
            // property to keep them quiet. It is read at each change, and an unset property counts
            // as false.
            if (!list->property("pkQuiet").toBool())
                pkui::Notify(list, LBN_SELCHANGE);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [list](QListWidgetItem*) { pkui::Notify(list, LBN_DBLCLK); });
    }
    return list;
}

// Qt has no free-standing spin control, so this is a bare widget filled by two arrow buttons. It
// keeps no position; each click is passed to the owning CSpinButtonCtrl.
QWidget* CreateSpin(DWORD style, QWidget* parent)
{
    auto* spin = new CHostWidget<QWidget>(parent);
    auto* layout =
        new QBoxLayout((style & UDS_HORZ) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, spin);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool horizontal = style & UDS_HORZ;
    auto* first = new QToolButton(spin);
    auto* second = new QToolButton(spin);
    first->setArrowType(horizontal ? Qt::LeftArrow : Qt::UpArrow);
    second->setArrowType(horizontal ? Qt::RightArrow : Qt::DownArrow);
    // Holding an arrow down repeats clicked, and each repeat makes one step.
    first->setAutoRepeat(true);
    second->setAutoRepeat(true);
    // The arrows take no focus of their own; the policy CreateControlWidget sets applies to the
    // enclosing widget only.
    first->setFocusPolicy(Qt::NoFocus);
    second->setFocusPolicy(Qt::NoFocus);
    first->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    second->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(first);
    layout->addWidget(second);
    // Up and right raise the position; the left arrow sits first in a horizontal spin.
    auto step = [spin](int delta) {
        // The owner is looked up on each click, so the widget may be built before it has a window.
        // If there is none, or it is of another class, the click does nothing.
        if (auto* wnd = dynamic_cast<CSpinButtonCtrl*>(pkui::FindWindow(spin)))
            wnd->Step(delta);
    };
    // The first button sends +1 as the up arrow but -1 as the left arrow; the second sends the
    // opposite.
    QObject::connect(first, &QToolButton::clicked, spin, [step, horizontal] { step(horizontal ? -1 : 1); });
    QObject::connect(second, &QToolButton::clicked, spin, [step, horizontal] { step(horizontal ? 1 : -1); });
    return spin;
}

} // namespace

namespace
{
constexpr int WrapFlags = Qt::TextWordWrap | Qt::AlignLeft;

// Where the text of a check box goes: beside the box, the whole height.
QRect CheckBoxTextArea(const QCheckBox& box, const QStyleOptionButton& option)
{
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
}
} // namespace

// For wrapped text the hint depends on the present width: the text is broken to fit the area
// beside the box and the resulting height is reported. A wider widget may need fewer lines, so the
// hint holds only for the width it was asked at.
QSize CCheckBoxWidget::sizeHint() const
{
    if (!m_multiline)
        return QCheckBox::sizeHint();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect area = CheckBoxTextArea(*this, option);
    // A widget not yet laid out can be narrower than its indicator; at least one pixel keeps the
    // measuring rectangle valid.
    const int width = std::max(1, area.width());
    const QSize text =
        fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), WrapFlags, this->text()).size();
    option.text.clear();
    // The style adds the room for the indicator to the measured text size.
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, text, this);
}

// With wrapping, the minimum equals the full hint, so a layout that respects it does not cut off
// lines.
QSize CCheckBoxWidget::minimumSizeHint() const
{
    return m_multiline ? sizeHint() : QCheckBox::minimumSizeHint();
}

// Only the wrapped form is painted by hand, from the same text area and wrap flags that sizeHint
// measures with, so both must change together.
void CCheckBoxWidget::paintEvent(QPaintEvent* event)
{
    if (!m_multiline)
    {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    const QRect area = CheckBoxTextArea(*this, option);
    const int vertical = m_top ? Qt::AlignTop : Qt::AlignVCenter;
    // The copy keeps the check, hover and enabled state and changes only the rectangle, so the
    // style draws the right kind of box.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Centres the box on the first line: with a font height of 16 and a box of 12 it moves 2
    // pixels below the top of the text area. A box taller than the line gives a negative offset
    // and rises above it.
    if (m_top)
        indicator.rect.moveTop(area.top() + (fontMetrics().height() - indicator.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    // The area may be much larger than the text, so the real extent is measured for the focus
    // frame to hug.
    const QRect drawn = fontMetrics().boundingRect(area, WrapFlags | vertical, text);
    painter.drawItemText(area, WrapFlags | vertical, option.palette, isEnabled(), text, QPalette::WindowText);
    if (hasFocus())
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = drawn.adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Qt calls this on a click before it emits clicked, so the whole group is already up to date when
// BN_CLICKED goes out. A radio button that is not automatic keeps its state until the program
// changes it.
void CRadioButtonWidget::nextCheckState()
{
    if (!m_automatic)
        return;
    // Checks rather than toggles, so clicking the checked button leaves it checked.
    setChecked(true);
    const QVariant group = property(RadioGroupProperty);
    if (!parentWidget())
        return;
    // Only direct children of the same parent are searched; buttons in a nested panel are not
    // touched even if their group value is equal.
    for (QRadioButton* other :
         parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this && other->property(RadioGroupProperty) == group)
            other->setChecked(false);
}

namespace pkui
{

// A single '&' is dropped and a pair becomes one: "&Open" gives "Open" and "R&&D" gives "R&D". A
// lone '&' at the end disappears.
QString StaticText(const CString& text)
{
    QString shown;
    const QString source = ToQString(text);
    for (qsizetype i = 0; i < source.size(); ++i)
    {
        if (source.at(i) == QLatin1Char('&'))
        {
            if (i + 1 < source.size() && source.at(i + 1) == QLatin1Char('&'))
            {
                shown += QLatin1Char('&');
                // Steps over the second of the pair so it is not read as a new mark; "&&&x"
                // therefore gives "&x".
                ++i;
            }
            continue;
        }
        shown += source.at(i);
    }
    return shown;
}

// Returns a widget for each class name, a bare one if the name is unknown. Combo boxes, lists,
// spins and progress bars do not use the text.
QWidget* CreateControlWidget(const CString& className, DWORD style, DWORD exStyle, const CString& text,
                             QWidget* parent)
{
    const QString q = ToQString(text);
    QWidget* widget = nullptr;
    if (IsClass(className, WC_BUTTON))
        widget = CreateButton(style, q, parent);
    else if (IsClass(className, WC_EDIT))
        widget = CreateEdit(style, exStyle, q, parent);
    else if (IsClass(className, WC_STATIC))
        widget = CreateStatic(style, text, parent);
    else if (IsClass(className, WC_COMBOBOX))
        widget = CreateCombo(style, parent);
    else if (IsClass(className, WC_LISTBOX))
        widget = CreateList(style, parent);
    else if (IsClass(className, UPDOWN_CLASS))
        widget = CreateSpin(style, parent);
    else if (IsClass(className, PROGRESS_CLASS))
    {
        auto* bar = new CHostWidget<QProgressBar>(parent);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        widget = bar;
    }
    else
        widget = new CHostWidget<QWidget>(parent);
    // WS_TABSTOP decides only whether Tab reaches the control; without it a click still gives
    // focus. Statics and group boxes take none at all.
    const bool tabStop = style & WS_TABSTOP;
    if (!IsClass(className, WC_STATIC) &&
        !(IsClass(className, WC_BUTTON) && (style & BS_TYPEMASK) == BS_GROUPBOX))
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

// The tests must stay in step with CreateControlWidget, since the object has to suit the widget:
// the arrows of a spin, for one, work only with a CSpinButtonCtrl. The caller owns the result.
std::unique_ptr<CWnd> CreateControlObject(const CString& className)
{
    if (IsClass(className, WC_BUTTON))
        return std::make_unique<CButton>();
    if (IsClass(className, WC_EDIT))
        return std::make_unique<CEdit>();
    if (IsClass(className, WC_STATIC))
        return std::make_unique<CStatic>();
    if (IsClass(className, WC_COMBOBOX))
        return std::make_unique<CComboBox>();
    if (IsClass(className, WC_LISTBOX))
        return std::make_unique<CListBox>();
    if (IsClass(className, UPDOWN_CLASS))
        return std::make_unique<CSpinButtonCtrl>();
    if (IsClass(className, PROGRESS_CLASS))
        return std::make_unique<CProgressCtrl>();
    return std::make_unique<CWnd>();
}

void Notify(QWidget* widget, UINT code)
{
    // The window that owns the widget now: a class may have taken the control over.
    CWnd* wnd = FindWindow(widget);
    // Signals that fire before a window is attached are dropped, as are those where the window
    // found has a different widget as its own.
    if (wnd && GetWidget(wnd) == widget)
        wnd->NotifyParent(code);
}

} // namespace pkui
