/*
 * Folds the banding modes of several parts into one status and records what the user changes.
 * Reset starts from one part's mode, Accumulate adds the others, and Set overrides the result as a
 * user choice.
 */
#include "part_editors/PSOGroupEditStatus.h"

int PSOGroupEditStatus::Get() const
{
    return m_mode == None ? Other : m_mode;
}

void PSOGroupEditStatus::Reset(int value)
{
    m_mode = value;
    m_same = true;
    m_changed = false;
}

void PSOGroupEditStatus::Accumulate(int value)
{
    if (value == None)
        return;
    if (m_mode == None)
    {
        m_mode = value;
        m_same = true;
    }
    else if (value != m_mode)
        m_same = false;
}

void PSOGroupEditStatus::Set(int value)
{
    m_mode = value;
    m_same = true;
    m_changed = true;
}

void PSOGroupEditStatus::MarkMixed(int value)
{
    m_same = false;
    if (m_mode == None)
        m_mode = value;
}

int PSONGroupEditStatus::Get() const
{
    return m_onOff == OnNone ? None : PSOGroupEditStatus::Get();
}

void PSONGroupEditStatus::Reset(int value)
{
    PSOGroupEditStatus::Reset(value);
    m_onOffChanged = false;
    m_onOff = value != None ? OnAll : OnNone;
}

// Needs Reset with the first part's mode beforehand. Modes 1 then 0 give OnSome with mode 1 still
// agreed, because 0 does not count as a differing mode. OnSome matches neither operand, so it
// persists through later parts.
void PSONGroupEditStatus::Accumulate(int value)
{
    PSOGroupEditStatus::Accumulate(value);
    if ((value != None ? OnAll : OnNone) != m_onOff)
        m_onOff = OnSome;
}

void PSONGroupEditStatus::Set(int value)
{
    const int onOff = value != None ? OnAll : OnNone;
    if (onOff != m_onOff)
    {
        m_onOffChanged = true;
        m_onOff = onOff;
    }
    PSOGroupEditStatus::Set(value);
}
