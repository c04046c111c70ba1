#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <string>

struct DxfSettings;

// A part placed on a layout diagram as the DXF export sees it.
class IPartGeometry
{
public:
    virtual ~IPartGeometry() = default;
    virtual CString GetDxfEntities(const DxfSettings& settings) const = 0;
    // HEADER group lines the part wants kept, or empty.
    virtual CString GetDxfHeader() const = 0;
    virtual CDimension GetX() const = 0;
    virtual CDimension GetY() const = 0;
    virtual CDimension GetLeft() const = 0;
    virtual CString GetLabel() const = 0;
    // The entities added to the text, without a copy per part.
    virtual void AppendDxfEntities(std::wstring& text, const DxfSettings& settings) const = 0;
};
