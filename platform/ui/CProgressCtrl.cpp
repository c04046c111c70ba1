/*
 * Drives a QProgressBar through the progress-control interface. The widget holds the range and
 * position while the object keeps only the step, so calls that need the bar look it up afresh and,
 * without one, do nothing or report 0. OffsetPos and StepIt both end in SetPos, which does the
 * clamping.
 */
#include "platform/ui/CProgressCtrl.h"

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"

#include <QProgressBar>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace
{

QProgressBar* Bar(const CWnd* wnd)
{
    return qobject_cast<QProgressBar*>(pkui::GetWidget(wnd));
}

} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(PROGRESS_CLASS, dwStyle, 0, CString(), pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (QProgressBar* bar = Bar(this))
        bar->setRange(nLower, nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    QProgressBar* bar = Bar(this);
    nLower = bar ? bar->minimum() : 0;
    nUpper = bar ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* bar = Bar(this);
    if (!bar)
        return 0;
    // A fresh or reset QProgressBar holds a value below its minimum, so the old position is raised
    // to the minimum before it is returned.
    const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    bar->setValue(std::clamp(nPos, bar->minimum(), bar->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* bar = Bar(this);
    return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    return std::exchange(m_nStep, nStep);
}

int CProgressCtrl::StepIt()
{
    QProgressBar* bar = Bar(this);
    if (!bar)
        return 0;
    // Stepping past the end starts again from the beginning, as the control does.
    int next = GetPos() + m_nStep;
    // With range 0 to 100, position 95 and step 10, next is 105 and becomes 0 + (105 - 100) = 5;
    // landing exactly on 100 does not wrap.
    if (next > bar->maximum())
        next = bar->minimum() + (next - bar->maximum());
    return SetPos(next);
}
