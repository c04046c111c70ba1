#pragma once

#include "export/SimplePartGeometry.h"
#include "project/DxfDrawing.h"

// A placed part that carries its imported outline, already turned and moved to its place.
class DxfPartGeometry : public SimplePartGeometry
{
public:
    DxfPartGeometry(const DimensionRect& rect, const CString& label, const DxfDrawing& outline);

    CString GetDxfEntities(const DxfSettings& settings) const override;
    CString GetDxfHeader() const override { return m_outline.GetHeaderText(); }
    void AppendDxfEntities(std::wstring& text, const DxfSettings& settings) const override;

    const DxfDrawing& GetOutline() const { return m_outline; }

private:
    DxfDrawing m_outline;
};
