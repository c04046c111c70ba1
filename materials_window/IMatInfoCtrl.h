#pragma once

// The window of the material information panel as its manager sees it: it shows values and reports
// the user's actions; it stores nothing.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

class CWnd;

class IMatInfoCtrl
{
public:
    // The window's fixed size.
    static constexpr int Width = 386;
    static constexpr int Height = 172;

    virtual ~IMatInfoCtrl() = default;

    // The window, hidden, at the rectangle in the parent, above its siblings.
    virtual bool Create(const CRect& rect, CWnd* parent, int id) = 0;
    virtual void AddLayoutStyle(const CString& text, int style) = 0;
    virtual bool IsGrainSectionEnabled() const = 0;
    virtual bool GetHasGrain() const = 0;
    virtual bool GetLongerDimensionHorizontal() const = 0;
    virtual bool GetForceRotation() const = 0;
    virtual CString GetKerfText() const = 0;
    virtual CString GetPaddingText() const = 0;
    virtual void Show() = 0;
    virtual void EnableGrainSection(bool enable) = 0;
    virtual void EnableSawSection(bool enable) = 0;
    virtual void SetHasGrain(bool value) = 0;
    virtual void SetLongerDimensionHorizontal(bool value) = 0;
    virtual void SetForceRotation(bool value) = 0;
    virtual void EnableForceRotation(bool enable) = 0;
    virtual void SelectLayoutStyle(const CString& text) = 0;
    virtual void SetKerfText(const CString& text) = 0;
    virtual void SetPaddingText(const CString& text) = 0;
    // Checks exactly the button of the direction (0 doesn't matter, 1 with grain, 2 against).
    virtual void SetFirstCutDirection(int direction) = 0;
    virtual void FocusPadding() = 0;
    virtual void MoveTo(int top, int left) = 0;
};
