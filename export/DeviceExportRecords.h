/*
 * Plain records that hold a project between collecting it and writing it out, so the writer needs
 * no access to the document itself. XPackage owns the lists, and records refer to one another by
 * 64-bit ID instead of by pointer, with 0 as the default when nothing was set. Sizes nest inside
 * their material, and a stock spec and cost totals nest inside each bill row. Nominal sizes and
 * diagram stacks are held by shared pointer, which keeps them alive at least as long as the
 * package.
 */
#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

// Forward declarations are enough because the records only hold shared pointers; code that reads
// through one must include the full class.
class CNominalSize;
class IdenticalDiagramStack;

// The project flattened for the device package: plain values (64-bit IDs, lengths in 1/16384
// inch, money in currency units), except stacks and nominal sizes, which the writer reads from
// the program's own objects.
namespace iDeviceExport
{
struct OptTgtDTO
{
    uint64_t ID = 0;
    uint64_t MaterialID = 0;
    // Fixed point: a 3/4 inch thickness is 0.75 * 16384 = 12288, and an int32_t holds just under
    // 131072 inches.
    int32_t EncStockThick = 0;
    CString DisplayName;
};

struct XSizeCost
{
    uint64_t ID = 0;
    uint64_t MatID = 0;
    uint64_t NSID = 0;
    int32_t EncActualT = 0;
    int32_t EncActualW = 0;
    int32_t EncNomW = 0;
    int32_t EncL = 0;
    double UnitCost = 0.0;
    int32_t Units = 0;
    int32_t Yield = 1;
    double Inv = 0.0;
    bool Unlimited = false;
    bool CBM = false;
    bool OC = false;
    int32_t EncLRTrim = 0;
    int32_t EncTBTrim = 0;
    CString Vendor;
    CString Bin;
    CString Markup;
    bool Taxable = false;
    CString Notes;
};

struct XMaterialWithSizes
{
    uint64_t ID = 0;
    int32_t MatType = 0;
    CString Name;
    bool HasGrain = false;
    bool ForcePartRot = false;
    int32_t EncKerf = 0;
    int32_t EncPartPad = 0;
    int32_t FCD = 0;
    int32_t PrefStyle = 0;
    std::vector<XSizeCost> SizeCosts;
};

// The EncBanding fields are written for every record of this type, so a material that sets none of
// them shows zeros in the file.
struct XMaterialWithCost
{
    uint64_t ID = 0;
    int32_t MatType = 0;
    CString Name;
    double UnitCost = 0.0;
    int32_t Units = 0;
    CString Vendor;
    CString Bin;
    CString Markup;
    bool Taxable = false;
    CString Code;
    int32_t EncBandingTD = 0;
    int32_t EncBandingOH = 0;
    int32_t EncBandingH = 0;
    int32_t EncBandingT = 0;
    bool Roll = false;
    CString Category;
    CString Notes;
};

// The writer fills this by position, so the field order matters: MaterialID and SCID share a type,
// and swapping them would still compile but exchange the two IDs.
struct XStockSpec
{
    int32_t MatType = 0;
    uint64_t MaterialID = 0;
    uint64_t SCID = 0;
};

// The six totals of a bill row; the package carries the cost, the price and their parts taxable
// by the first tax.
struct XCostPrice
{
    double TotalCost = 0.0;
    double TaxableCost = 0.0;
    double TaxableCost2 = 0.0;
    double TotalPrice = 0.0;
    double TaxablePrice = 0.0;
    double TaxablePrice2 = 0.0;
};

struct XBomLineItemDTO
{
    uint64_t ID = 0;
    XStockSpec StockSpec;
    double Qty = 0.0;
    double QtyFromInv = 0.0;
    uint64_t OptTgtID = 0;
    XCostPrice CostPrice;
};

// With Status 0 the writer leaves the edge out, so a MatID set beside it is lost.
struct XEdge
{
    int32_t Status = 0;
    uint64_t MatID = 0;
};

struct XPart
{
    int32_t PartType = 0;
    uint32_t Ord = 0;
    uint64_t OptTgtID = 0;
    CString UserID;
    CString Description;
    double ExtQty = 0.0;
    uint32_t Copies = 0;
    double Qty = 0.0;
    CString SA;
    CString CompID;
    CString NestedCompNames;
    uint32_t NestedCompQty = 0;
    CString Info;
    int32_t T = 0;
    int32_t FinishedW = 0;
    int32_t FinishedL = 0;
    int32_t RoughW = 0;
    int32_t RoughL = 0;
    int32_t SkipReason = 0;
    uint64_t MatID = 0;
    int32_t MatSpec = 0;
    bool CR = false;
    uint32_t SkipCount = 0;
    CString Notes;
    // Front, back, left, right.
    XEdge Edges[4];
};

// Shares the live stack rather than a copy, so a change made to it between collecting and writing
// reaches the file.
struct XDiagramStack
{
    std::shared_ptr<IdenticalDiagramStack> Stack;
    uint64_t OptTgtID = 0;
};

struct XComponent
{
    CString Name;
    CString Filename;
    CString FileTitle;
    CString ProjectName;
    uint32_t Qty = 0;
};

struct XProjectSettings
{
    CString Name;
    uint64_t PrimaryMat = 0;
    uint64_t SecondaryMat = 0;
    uint64_t PrimaryBanding = 0;
    uint64_t SecondaryBanding = 0;
    CString Notes;
    int32_t PrimaryObj = 0;
    int32_t PackingStratPrimary = 0;
    int32_t PackingStratSecondary = 0;
    int32_t PackingStratOther = 0;
    bool UseOffCutsFirst = false;
    bool UseInvFirst = false;
    int32_t ARMethod = 0;
};

struct XPackage
{
    std::vector<std::shared_ptr<CNominalSize>> NomSizes;
    std::vector<OptTgtDTO> OptTargets;
    std::vector<XMaterialWithSizes> MaterialsWithSizes;
    std::vector<XMaterialWithCost> MaterialsWithCosts;
    std::vector<XBomLineItemDTO> BomLineItems;
    std::vector<XPart> Parts;
    std::vector<XDiagramStack> Diagrams;
    std::vector<XComponent> Components;
    XProjectSettings ProjectSettings;
};
} // namespace iDeviceExport
