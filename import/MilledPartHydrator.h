#pragma once

#include "import/MaterialTypeNames.h"
#include "import/PartHydratorBase.h"

class CMilledPart;
class DxfDrawing;

#include <functional>

// Milled parts from import lines.
class MilledPartHydrator : public PartHydratorBase
{
public:
    // Reads a DXF file into an outline; false when it cannot.
    using DxfReader = std::function<bool(const CString& path, DxfDrawing& outline)>;

    MilledPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                       const ImportFieldMap& mappings, DxfReader dxfReader = {});

    // One edge's banding text as the combined banding text takes it.
    CString NormalizeEdgeBanding(const CString& text) const;
    // The thickness at the front of a material name ("3/4 Oak", "18mm MDF") and the rest; false
    // when the name does not begin with one followed by a blank.
    static bool SplitLeadingThickness(const CString& name, CString& thickness, CString& rest);

protected:
    std::unique_ptr<CPartEx> CreatePart() override;
    void PrepareFields() override;
    const std::vector<int>& ColumnIds() const override;
    bool ApplyField(int id, const CParseField& field) override;
    void FinishPart() override;

private:
    CMilledPart& Part() const;
    void CombineEdgeBanding();
    void ExtractThickness();
    bool ApplyMaterialType(const CParseField& field);
    bool ApplyMaterialName(const CParseField& field);

    DxfReader m_dxfReader;
    MaterialTypeName m_type = MaterialTypeName::Blank;
};
