#include "project/DefaultMaterials.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"

#include <gtest/gtest.h>

// Before any project is saved or opened (each test runs in a process of its own), the defaults
// and the parts that use them show the "Not Specified" name.
TEST(DefaultMaterials, AreNamedFromTheStart)
{
    const CString name = L"Not Specified";
    EXPECT_EQ(GetDefaultSheetGood()->GetName(), name);
    EXPECT_EQ(GetDefaultDimLumber()->GetName(), name);
    EXPECT_EQ(GetDefaultRoughLumber()->GetName(), name);
    EXPECT_EQ(GetDefaultBanding()->GetName(), name);
    EXPECT_EQ(GetDefaultNonMilledMaterial()->GetName(), name);
    EXPECT_EQ(GetDefaultLaborMaterial()->GetName(), name);

    CMilledPart milled;
    milled.SetOwnMaterial(GetDefaultSheetGood());
    EXPECT_EQ(milled.GetMaterialName(), name);
    CNonMilledPart other;
    other.SetMaterial(GetDefaultNonMilledMaterial());
    EXPECT_EQ(other.GetMaterialName(), name);
}
