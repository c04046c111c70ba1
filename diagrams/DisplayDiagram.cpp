/*
 * Changes a copy's presentation by reading its state from the stack, altering one flag and writing
 * the whole state back, so the other flags survive.
 */
#include "diagrams/DisplayDiagram.h"

#include "diagrams/PartTurn.h"
#include "materials/MaterialPrefs.h"

bool DisplayDiagram::IsRotated() const
{
    // The override is stored relative to the stock's default, so the same flag means turned for
    // one stock and unturned for another.
    const bool byDefault = GetStockSpec().IsRotatedByDefault();
    return GetPresentationState().IsOverrideRotation ? !byDefault : byDefault;
}

void DisplayDiagram::ToggleRotation()
{
    PresentationState state = GetPresentationState();
    state.IsOverrideRotation = !state.IsOverrideRotation;
    m_stack->SetPresentationState(m_copyIndex, state);
}

void DisplayDiagram::SetChecked(bool checked)
{
    PresentationState state = GetPresentationState();
    state.IsChecked = checked;
    m_stack->SetPresentationState(m_copyIndex, state);
}

void DisplayDiagram::ToggleFancyAnnotationStyle()
{
    PresentationState state = GetPresentationState();
    state.IsFancyAnnotationStyle = !state.IsFancyAnnotationStyle;
    m_stack->SetPresentationState(m_copyIndex, state);
}

int DisplayDiagram::GetMapperKind() const
{
    if (!IsRotated())
        return PartTurn::QuarterTurn;
    // The origin preference matters to rotated copies alone.
    return MaterialPrefs::GetBool(OriginBottomLeftPref, false) ? PartTurn::Mirror : PartTurn::NoTurn;
}
