/*
 * The values of several parts are folded into one answer: StartWith takes the first, Add compares
 * the others, and Set replaces the result with the user's choice. The derived class runs the same
 * steps and tracks presence beside them.
 */
#include "document/PSOGroupEditStatus.h"

std::optional<PSOGroupEditStatus::Value> PSOGroupEditStatus::GetValue() const
{
    if (!m_value)
        return std::nullopt;
    return m_value;
}

void PSOGroupEditStatus::StartWith(Value value)
{
    m_value = value;
    m_uniform = true;
    m_setByUser = false;
}

void PSOGroupEditStatus::Add(Value value)
{
    // Null values are skipped, so A, null, A stays uniform; the derived class is what notices the
    // null.
    if (!value)
        return;
    if (!m_value)
    {
        m_value = value;
        m_uniform = true;
    }
    else if (value != m_value)
        m_uniform = false;
}

void PSOGroupEditStatus::Set(Value value)
{
    m_value = value;
    m_uniform = true;
    m_setByUser = true;
}

void PSOGroupEditStatus::MarkMixed(Value value)
{
    m_uniform = false;
    if (!m_value)
        m_value = value;
}

std::optional<PSOGroupEditStatus::Value> PSONGroupEditStatus::GetValue() const
{
    if (m_mode == Absent)
        return Value{nullptr};
    return PSOGroupEditStatus::GetValue();
}

void PSONGroupEditStatus::StartWith(Value value)
{
    PSOGroupEditStatus::StartWith(value);
    m_changed = false;
    m_mode = ModeOf(value);
}

void PSONGroupEditStatus::Add(Value value)
{
    PSOGroupEditStatus::Add(value);
    // Present followed by a null gives Mixed, and later parts cannot undo that.
    if (m_mode == Mixed || ModeOf(value) != m_mode)
        m_mode = Mixed;
}

void PSONGroupEditStatus::Set(Value value)
{
    if (ModeOf(value) != m_mode)
        m_changed = true;
    m_mode = ModeOf(value);
    PSOGroupEditStatus::Set(value);
}

bool PSONGroupEditStatus::ToggleMode()
{
    // Mixed turns into Present. The stored value is untouched, so switching off and on again
    // brings it back.
    m_mode = m_mode == Present ? Absent : Present;
    m_changed = true;
    return m_mode == Present;
}
