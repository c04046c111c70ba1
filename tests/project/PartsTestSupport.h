/*
 * Builds the small inputs the part tests share and gives them a document and a fixture to run in.
 * The edge helpers return ready EdgeBandingChoice values, with MakeBanding supplying a material
 * for OwnEdge. FakePartsDoc applies each edit straight to the part and counts it, so a test can
 * check both the result and the number of edits. PartsTest puts shared settings into a known state
 * before a test and restores the material roles after it, so a derived fixture that overrides
 * SetUp or TearDown has to call the base version too.
 */
#pragma once

#include "commands/CmdHistory.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMilledMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SimpleBanding.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/ProjectMaterialRoles.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/MappedArchive.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

inline CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

// A banding material whose edges shorten a part by the decrement and hang over by the overhang.
inline std::shared_ptr<SimpleBanding> MakeBanding(const wchar_t* name, double decrement,
                                                  double overhang = 0.0, const wchar_t* code = L"",
                                                  int kind = BandingInfo::Metres)
{
    auto banding = std::make_shared<SimpleBanding>(CString(name));
    BandingInfo info;
    // Decrement and overhang arrive as plain inches and become dimensions here, so 0.5 means half
    // an inch whichever kind is passed.
    info.SetThicknessDecrement(Inches(decrement));
    info.SetOverhang(Inches(overhang));
    info.SetCode(code);
    info.SetKind(kind);
    banding->SetBandingInfo(info);
    return banding;
}

inline EdgeBandingChoice OwnEdge(const std::shared_ptr<IBandingMaterial>& material)
{
    EdgeBandingChoice edge;
    edge.SetOwnMaterial(material);
    return edge;
}

inline EdgeBandingChoice PrimaryEdge()
{
    EdgeBandingChoice edge;
    edge.SetPrimary();
    return edge;
}

inline EdgeBandingChoice SecondaryEdge()
{
    EdgeBandingChoice edge;
    edge.SetSecondary();
    return edge;
}

// A document whose part operations copy the edited data into the part, as the project document does.
class FakePartsDoc : public FakeDoc, public IPartsDoc
{
public:
    void EditMilledPart(CMilledPart& part, const CMilledPart& edited) override
    {
        part.CopyFrom(edited);
        ++edits;
    }
    void EditOtherItem(CNonMilledPart& part, const CNonMilledPart& edited) override
    {
        part.CopyFrom(edited);
        ++edits;
    }
    void EditLaborPart(CLaborPart& part, const CLaborPart& edited) override
    {
        part.CopyFrom(edited);
        ++edits;
    }
    void SetDraggedOffCopies(CMilledPart& part, int count) override { part.SetDraggedOffCopies(count); }
    std::vector<CMilledPart*> GetMilledPartList() override { return milledParts; }
    std::shared_ptr<CComponent> GetRootComponent() override { return root; }
    bool IsProjectLocked() const override { return locked != 0; }

    // Plain pointers that a test fills in. The document does not delete them, so the parts must
    // outlive its use of the list.
    std::vector<CMilledPart*> milledParts;
    std::shared_ptr<CComponent> root = std::make_shared<CComponent>();
    // Counts the three Edit calls; SetDraggedOffCopies changes the part without adding to it.
    int edits = 0;
};

// Every test starts with the defaults installed, the number style of part IDs, no project roles
// beyond its own and no preferences store.
class PartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallDefaultMaterials();
        ResetDefaultMilledMaterialNames();
        ResetDefaultNonMilledMaterialName();
        ResetDefaultLaborMaterialName();
        SetPartIDMode(PartIDMode::Number);
        // The call returns the roles that were current until now. TearDown puts them back while
        // the fixture still exists, otherwise the current pointer would refer to a destroyed roles
        // member.
        previousRoles = SetCurrentProjectMaterialRoles(&roles);
    }
    void TearDown() override
    {
        SetCurrentProjectMaterialRoles(previousRoles);
        SetPartIDMode(PartIDMode::Number);
    }

    ProjectMaterialRoles roles;
    const IProjectMaterialRoles* previousRoles = nullptr;
};
