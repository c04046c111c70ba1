#pragma once

#include "diagrams/IdenticalDiagramStack.h"

#include <memory>

// A handle on one copy of a stack, made for painting, listing and export and dropped after.
// It looks the stock and the copy's state up on each call, so it holds nothing into the stack
// that the stack's changes could leave dangling.
class DisplayDiagram
{
public:
    // Preference: rotated copies put the origin at the bottom left.
    static constexpr int OriginBottomLeftPref = 2118;

    DisplayDiagram(std::shared_ptr<IdenticalDiagramStack> stack, int copyIndex)
        : m_stack(std::move(stack)), m_copyIndex(copyIndex)
    {
    }

    const std::shared_ptr<IdenticalDiagramStack>& GetStack() const { return m_stack; }
    int GetCopyIndex() const { return m_copyIndex; }
    const StockSpec& GetStockSpec() const { return m_stack->GetStockSpec(); }
    int GetCurrentGeoStyle() const { return m_stack->GetCurrentGeoStyle(); }
    const DrawnPart::Vector& GetCurrentDrawnParts() const { return m_stack->GetCurrentDrawnParts(); }
    bool IsEmpty() const { return GetCurrentDrawnParts().empty(); }
    bool HasAlternativeGeometries() const { return m_stack->GetDiagram()->GetGeometries()->size() > 1; }
    bool IsStackPinned() const { return m_stack->IsPinned(); }
    bool IsSameCopy(const DisplayDiagram& other) const
    {
        return m_stack == other.m_stack && m_copyIndex == other.m_copyIndex;
    }

    PresentationState GetPresentationState() const { return m_stack->GetPresentationState(m_copyIndex); }
    bool IsRotated() const;
    void ToggleRotation();
    bool IsChecked() const { return GetPresentationState().IsChecked; }
    void SetChecked(bool checked);
    bool IsFancyAnnotationStyle() const { return GetPresentationState().IsFancyAnnotationStyle; }
    void ToggleFancyAnnotationStyle();
    bool HasGrain() const { return GetStockSpec().HasGrain(); }

    CDimension GetStockLength() const { return GetStockSpec().GetStockLength(); }
    CDimension GetStockWidth() const { return GetStockSpec().GetStockWidth(); }
    CDimension GetHorizontalExtent() const { return IsRotated() ? GetStockLength() : GetStockWidth(); }
    CDimension GetVerticalExtent() const { return IsRotated() ? GetStockWidth() : GetStockLength(); }
    CDimension GetHorizontalTrim() const
    {
        return IsRotated() ? GetStockSpec().GetLRTrim() : GetStockSpec().GetTBTrim();
    }
    CDimension GetVerticalTrim() const
    {
        return IsRotated() ? GetStockSpec().GetTBTrim() : GetStockSpec().GetLRTrim();
    }
    // How the copy turns its parts: 1 not rotated; rotated 2 with the origin at the bottom left,
    // else 0.
    int GetMapperKind() const;
    double GetWasteRatio() const { return m_stack->GetWasteRatio(); }

private:
    std::shared_ptr<IdenticalDiagramStack> m_stack;
    int m_copyIndex;
};
