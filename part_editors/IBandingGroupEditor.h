#pragma once

#include "foundation/CDimension.h"
#include "part_editors/PSOGroupEditStatus.h"
#include "platform/core/CString.h"

#include <array>

// The banding editor as its pages, choosers and banding button drive it. Edges are 0 front,
// 1 back, 2 left, 3 right.
class IBandingGroupEditor
{
public:
    virtual ~IBandingGroupEditor() = default;

    virtual bool IsProjectLocked() const = 0;
    // 0 no part, 1 one part, 2 several parts.
    virtual int GetEditMode() const = 0;
    virtual bool IsBandable() const = 0;
    virtual std::array<PSONGroupEditStatus, 4> GetEdgeStatuses() const = 0;
    // An edge the parts disagree on keeps the text given.
    virtual void GetEdgeCodes(std::array<CString, 4>& codes) const = 0;
    // Asks the user where needed (locked project, pinned diagrams); false refuses the edit.
    virtual bool CanEdit() = 0;
    virtual void BeginEdit() = 0;
    virtual void SetAllEdgesMode(int mode) = 0;
    virtual void OnEdgeToggled(int edge) = 0;
    virtual void SetEdgeMode(int edge, int mode) = 0;
    virtual void SetAllEdgesMaterial(const CString& description) = 0;
    virtual void SetEdgeMaterial(int edge, const CString& description) = 0;
    virtual void Apply() = 0;
    virtual void Cancel() = 0;
    virtual CDimension GetPartWidth() const = 0;
    virtual CDimension GetPartLength() const = 0;
    // Callers ask CanEdit first.
    virtual void ToggleEdge(int edge) = 0;
};
