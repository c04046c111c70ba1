#pragma once

// How one copy of a stack of identical diagrams is shown.
struct PresentationState
{
    static constexpr int Version = 1;

    bool IsChecked = false;
    // Shown turned the other way from its stock's default.
    bool IsOverrideRotation = false;
    bool IsFancyAnnotationStyle = false;

    bool operator==(const PresentationState& other) const = default;
};
