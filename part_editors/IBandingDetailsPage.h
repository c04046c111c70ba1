#pragma once

#include "part_editors/PSOChooserState.h"
#include "platform/core/CString.h"

#include <vector>

// What the banding editor shows on the banding details page. Edges are 0 front, 1 back, 2 left,
// 3 right.
class IBandingDetailsPage
{
public:
    // Check states of the Basic page's edge boxes.
    static constexpr int Unchecked = 0;
    static constexpr int Checked = 1;
    static constexpr int Indeterminate = 2;

    virtual ~IBandingDetailsPage() = default;

    virtual void SetStatusText(const CString& text) = 0;
    // Empty texts with the labels disabled when no single part is edited.
    virtual void SetDimensionTexts(const CString& finished, const CString& beforeBanding,
                                   bool labelsEnabled) = 0;
    virtual void SetEdgeCheck(int edge, int state, bool threeState) = 0;
    virtual void SetChooserTexts(const CString& primary, const CString& secondary,
                                 const std::vector<CString>& materials) = 0;
    virtual void SetAllEdgesChooser(const PSOChooserState& state) = 0;
    virtual void SetEdgeChooser(int edge, const PSOChooserState& state) = 0;
    virtual void EnableApplyCancel(bool enable) = 0;
    virtual void RepaintBandingButton() = 0;
    virtual bool IsBasicTabShown() const = 0;
    virtual void EnableControls(bool bandable) = 0;
};
