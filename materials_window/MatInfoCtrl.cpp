#include "materials_window/MatInfoCtrl.h"

#include "foundation/ResourceText.h"
#include "materials_window/MatInfoMgr.h"
#include "platform/ui/QtWnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace
{
namespace Text
{
constexpr int Help = 154;
constexpr int MaterialInfo = 5167;
constexpr int HasGrain = 5166;
constexpr int LongerHorizontal = 5165;
constexpr int ForceRotation = 173;
constexpr int SawSetup = 4514;
constexpr int Kerf = 4512;
constexpr int Padding = 4515;
constexpr int FirstCut = 4511;
constexpr int DoesntMatter = 4513;
constexpr int WithGrain = 4516;
constexpr int AgainstGrain = 4510;
constexpr int LayoutStyle = 207;
} // namespace Text

QString Q(const CString& text)
{
    return QString::fromWCharArray(text.GetString());
}
QString Q(int textId)
{
    return Q(GetResourceText(textId));
}
CString C(const QString& text)
{
    return CString(text.toStdWString().c_str());
}
void Place(QWidget* w, int left, int top, int right, int bottom)
{
    w->setGeometry(left, top, right - left, bottom - top);
}

// The panel's check boxes have room for two lines: their text breaks between words to fit beside
// the box instead of running out of sight.
void SetWrappedText(QCheckBox* box, const QString& text)
{
    QStyle* style = box->style();
    const int width = box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    const QFontMetrics metrics = box->fontMetrics();
    QString wrapped;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width)
        {
            wrapped += line + QLatin1Char('\n');
            line = word;
        }
        else
            line = longer;
    }
    box->setText(wrapped + line);
}
} // namespace

MatInfoCtrl::MatInfoCtrl(MatInfoMgr& manager) : m_manager(manager)
{
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    auto* help = new QPushButton(Q(Text::Help), this);
    Place(help, 0, 0, 200, 24);

    m_grainGroup = new QGroupBox(Q(Text::MaterialInfo), this);
    Place(m_grainGroup, 0, 29, 200, 145);
    m_hasGrain = new QCheckBox(this);
    Place(m_hasGrain, 6, 49, 194, 68);
    SetWrappedText(m_hasGrain, Q(Text::HasGrain));
    m_longerHorizontal = new QCheckBox(this);
    Place(m_longerHorizontal, 6, 68, 194, 103);
    SetWrappedText(m_longerHorizontal, Q(Text::LongerHorizontal));
    m_forceRotation = new QCheckBox(this);
    Place(m_forceRotation, 6, 103, 194, 138);
    SetWrappedText(m_forceRotation, Q(Text::ForceRotation));

    m_sawGroup = new QGroupBox(Q(Text::SawSetup), this);
    Place(m_sawGroup, 206, 0, 386, 145);
    auto* kerfLabel = new QLabel(Q(Text::Kerf), m_sawGroup);
    Place(kerfLabel, 6, 15, 97, 34);
    m_kerf = new QLineEdit(m_sawGroup);
    Place(m_kerf, 101, 15, 174, 34);
    auto* paddingLabel = new QLabel(Q(Text::Padding), m_sawGroup);
    Place(paddingLabel, 6, 36, 97, 55);
    m_padding = new QLineEdit(m_sawGroup);
    Place(m_padding, 101, 36, 174, 55);
    auto* firstCut = new QLabel(Q(Text::FirstCut), m_sawGroup);
    Place(firstCut, 6, 61, 174, 79);
    const int directionTexts[] = {Text::DoesntMatter, Text::WithGrain, Text::AgainstGrain};
    auto* directions = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
    {
        m_directions[i] = new QRadioButton(Q(directionTexts[i]), m_sawGroup);
        Place(m_directions[i], 16, 81 + 20 * i, 174, 99 + 20 * i);
        directions->addButton(m_directions[i], i);
    }
    m_styleLabel = new QLabel(Q(Text::LayoutStyle), this);
    Place(m_styleLabel, 0, 150, 180, 172);
    m_styles = new QComboBox(this);
    Place(m_styles, 184, 150, 386, 172);

    connect(m_hasGrain, &QCheckBox::clicked, this, [this] { m_manager.OnHasGrain(); });
    connect(m_longerHorizontal, &QCheckBox::clicked, this,
            [this] { m_manager.OnLongerDimensionHorizontal(); });
    connect(m_forceRotation, &QCheckBox::clicked, this, [this] { m_manager.OnForceRotation(); });
    connect(m_kerf, &QLineEdit::textEdited, this, [this] { m_manager.OnKerfChanged(); });
    connect(m_padding, &QLineEdit::textEdited, this, [this] { m_manager.OnPaddingChanged(); });
    connect(m_kerf, &QLineEdit::editingFinished, this, [this] { m_manager.CommitKerf(); });
    connect(m_padding, &QLineEdit::editingFinished, this, [this] { m_manager.CommitPadding(); });
    connect(directions, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_suppress)
            return;
        m_suppress = true;
        m_manager.OnFirstCutDirection(id);
        m_suppress = false;
    });
    connect(m_styles, &QComboBox::activated, this,
            [this](int index) { m_manager.OnLayoutStyleSelected(m_styles->itemData(index).toInt()); });
    m_kerf->installEventFilter(this);
    m_padding->installEventFilter(this);
}

bool MatInfoCtrl::Create(const CRect& rect, CWnd* parent, int id)
{
    QWidget* host = parent ? pkui::GetClientWidget(parent) : nullptr;
    if (!host)
        return false;
    hide();
    setParent(host);
    setObjectName(QString::number(id));
    move(rect.left, rect.top);
    raise();
    return true;
}

bool MatInfoCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_kerf || watched == m_padding))
        m_manager.OnLengthBoxFocused();
    return QWidget::eventFilter(watched, event);
}

void MatInfoCtrl::AddLayoutStyle(const CString& text, int style)
{
    m_styles->addItem(Q(text), style);
}
bool MatInfoCtrl::IsGrainSectionEnabled() const
{
    return m_grainGroup->isEnabled();
}
bool MatInfoCtrl::GetHasGrain() const
{
    return m_hasGrain->isChecked();
}
bool MatInfoCtrl::GetLongerDimensionHorizontal() const
{
    return m_longerHorizontal->isChecked();
}
bool MatInfoCtrl::GetForceRotation() const
{
    return m_forceRotation->isChecked();
}
CString MatInfoCtrl::GetKerfText() const
{
    return C(m_kerf->text());
}
CString MatInfoCtrl::GetPaddingText() const
{
    return C(m_padding->text());
}
void MatInfoCtrl::Show()
{
    show();
    raise();
}
void MatInfoCtrl::EnableGrainSection(bool enable)
{
    m_grainGroup->setEnabled(enable);
    m_hasGrain->setEnabled(enable);
    m_longerHorizontal->setEnabled(enable);
    m_forceRotation->setEnabled(enable);
}
void MatInfoCtrl::EnableSawSection(bool enable)
{
    m_sawGroup->setEnabled(enable);
    m_styleLabel->setEnabled(enable);
    m_styles->setEnabled(enable);
}
void MatInfoCtrl::SetHasGrain(bool value)
{
    m_hasGrain->setChecked(value);
}
void MatInfoCtrl::SetLongerDimensionHorizontal(bool value)
{
    m_longerHorizontal->setChecked(value);
}
void MatInfoCtrl::SetForceRotation(bool value)
{
    m_forceRotation->setChecked(value);
}
void MatInfoCtrl::EnableForceRotation(bool enable)
{
    m_forceRotation->setEnabled(enable);
}
void MatInfoCtrl::SelectLayoutStyle(const CString& text)
{
    const int index = m_styles->findText(Q(text));
    if (index >= 0)
        m_styles->setCurrentIndex(index);
}
void MatInfoCtrl::SetKerfText(const CString& text)
{
    if (m_kerf->text() != Q(text))
        m_kerf->setText(Q(text));
}
void MatInfoCtrl::SetPaddingText(const CString& text)
{
    if (m_padding->text() != Q(text))
        m_padding->setText(Q(text));
}
void MatInfoCtrl::SetFirstCutDirection(int direction)
{
    m_suppress = true;
    for (int i = 0; i < 3; ++i)
        m_directions[i]->setChecked(i == direction);
    m_suppress = false;
}
void MatInfoCtrl::FocusPadding()
{
    m_padding->setFocus();
    m_padding->selectAll();
}
void MatInfoCtrl::MoveTo(int top, int left)
{
    move(left, top);
    update();
}
