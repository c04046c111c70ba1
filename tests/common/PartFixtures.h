#pragma once

#include "foundation/CDimension.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/DxfDrawing.h"

#include <memory>
#include <vector>

// The sheet good test parts are cut from: no part padding, so rough sizes are the sizes given.
inline const std::shared_ptr<CSheetGoodEx>& TestSheetMaterial()
{
    static const auto material = std::make_shared<CSheetGoodEx>(CString(L"Test sheet"));
    return material;
}

inline const std::shared_ptr<CRoughLumber>& TestRoughLumber()
{
    static const auto material = std::make_shared<CRoughLumber>(CString(L"Test rough"));
    return material;
}

// A part numbered number, width by length inches, of that many copies.
inline CMilledPart MakePart(int number, double widthInches, double lengthInches, int copies = 1)
{
    CMilledPart part{CPartID(number)};
    part.SetOwnMaterial(TestSheetMaterial());
    part.SetWidth(CDimension::FromInches(widthInches));
    part.SetLength(CDimension::FromInches(lengthInches));
    part.SetCopies(copies);
    part.UpdateRoughCutSize();
    return part;
}

// Bands the edge (0 front, 1 back, 2 left, 3 right) with the material.
inline void BandEdge(CMilledPart& part, int edge, const std::shared_ptr<IBandingMaterial>& material)
{
    EdgeBandingChoice choice;
    choice.SetOwnMaterial(material);
    part.GetOwnBanding().SetEdge(edge, choice);
}

// Bands the edge in the primary or secondary banding of the project.
inline void BandEdgeByRole(CMilledPart& part, int edge, int mode)
{
    EdgeBandingChoice choice;
    if (mode == EdgeBandingChoice::Primary)
        choice.SetPrimary();
    else
        choice.SetSecondary();
    part.GetOwnBanding().SetEdge(edge, choice);
}

// A line of an outline; what it draws does not matter to the tests that need a part with one.
class StubDxfEntity : public Dxf::DxfEntity
{
public:
    std::shared_ptr<DxfEntity> Clone() const override { return std::make_shared<StubDxfEntity>(); }
    int GetKind() const override { return 0; }
    void Serialize(ArchiveWrapper&) override {}
    void StoreValues(std::vector<CParseField>&) const override {}
    bool LoadValues(const std::vector<CParseField>&, size_t&) override { return true; }
};

// The outline takes the part's size as it is now.
inline void GiveOutline(CMilledPart& part)
{
    DxfDrawing outline;
    outline.AddEntity(std::make_shared<StubDxfEntity>());
    part.SetDxfOutline(outline);
}
