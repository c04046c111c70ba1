/*
 * Turns a filled XPackage into one XML document and saves it to a path. Write builds the root and
 * passes each list, with its element names and a callback, to WriteList; the callback fills the
 * one element it is given and adds children where a record nests others. Elements are passed by
 * value yet act as handles to the same tree, so what a callback adds stays in the document.
 * Nominal sizes and diagram stacks are read from live objects during the write, so they must stay
 * unchanged until it ends.
 */
#include "export/DeviceExportWriter.h"

#include "Quillet/XDoc.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/CNominalSize.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "project/CMilledPart.h"

using fhXml::XElement;
using namespace iDeviceExport;

namespace
{
// Goes on the root as Schema, where a reader can check it before relying on the rest of the
// layout.
constexpr int SchemaVersion = 1;
// Format selectors for CNominalSize::GetName: this one yields PureLabel, the next MMLabel.
constexpr int FractionalNameFormat = 1;
constexpr int MetricNameFormat = 3;
// MatType values for a diagram's stock. WriteDiagramStack has no third case, so a spec that isn't
// dim lumber is written as 3.
constexpr int DimLumberKind = 2;
constexpr int SheetGoodKind = 3;
constexpr const wchar_t* ProposalPlaceholder = L"TBD";
// Indexed by side in step with XPart::Edges, so index 2 is Left in both; reordering one alone
// would put edges on the wrong sides.
const wchar_t* const EdgeNames[] = {L"Front", L"Back", L"Left", L"Right"};

// uint64_t is no type of its own among the attribute overloads.
unsigned long long Id(uint64_t id)
{
    // The cast loses nothing, as unsigned long long has at least 64 bits.
    return static_cast<unsigned long long>(id);
}

// Empty notes add no element, so a reader must take a missing Notes as empty. As element text the
// notes keep their line breaks, which an XML parser turns into spaces in an attribute unless they
// are escaped.
void WriteNotes(XElement element, const CString& notes)
{
    if (!notes.IsEmpty())
        element.AddChild(L"Notes", notes);
}

// Gives 0 for a null pointer, the value the records hold for an unset ID, so a spec without a
// material or size can still be written.
template <typename Object>
uint64_t IdentityOf(const std::shared_ptr<Object>& object)
{
    return object ? object->GetIdentity() : 0;
}

// Writes one DP per placed part with its number, its rotation and the top left corner of its
// rectangle. Width and height aren't written, so a reader has to get them elsewhere.
void WriteDrawnParts(XElement element, const DrawnPart::Vector& parts)
{
    XElement geometry = element.AddChild(L"DisplayGeometry");
    for (const auto& drawn : parts)
    {
        // Null entries leave no DP, so there can be fewer DP elements than vector entries.
        if (!drawn)
            continue;
        XElement dp = geometry.AddChild(L"DP");
        // A drawn entry without a part still keeps its place in the layout, with Ord 0.
        const CMilledPart* part = drawn->GetPart();
        dp.WithAttribute(L"Ord", static_cast<unsigned>(part ? part->GetPartID().GetNumber() : 0));
        dp.WithAttribute(L"Rot", drawn->IsRotated());
        dp.AddChild(L"Off")
            .WithAttribute(L"L", static_cast<int>(drawn->GetRect().left))
            .WithAttribute(L"T", static_cast<int>(drawn->GetRect().top));
    }
}

// Each figure is optional and an absent one leaves its attribute out, so a reader can tell "no
// value" from zero. If only the padded cut count is present, at 12, the element carries
// NumCutsWithPadding 12 and nothing else.
void WriteGeoStats(XElement element, const GeometryBasedStats& stats)
{
    if (stats.GetNumCutsWithPadding().IsPresent())
        element.WithAttribute(L"NumCutsWithPadding",
                              static_cast<unsigned>(stats.GetNumCutsWithPadding().GetValue()));
    if (stats.GetCutLengthWithPadding().IsPresent())
        element.WithAttribute(L"CutLengthInchesWithPadding", stats.GetCutLengthWithPadding().GetValue());
    if (stats.GetNumCutsWithoutPadding().IsPresent())
        element.WithAttribute(L"NumCutsWithoutPadding",
                              static_cast<unsigned>(stats.GetNumCutsWithoutPadding().GetValue()));
    if (stats.GetCutLengthWithoutPadding().IsPresent())
        element.WithAttribute(L"CutLengthInchesWithoutPadding",
                              stats.GetCutLengthWithoutPadding().GetValue());
}
} // namespace

// Builds the whole tree first and returns the result of the save. A null size or stack in the
// package doesn't make it return false; it only leaves that element with less in it.
bool DeviceExportWriter::Write(const XPackage& package, const CString& path)
{
    fhXml::XDoc doc;
    XElement root = doc.AddChild(L"KvPackage");
    root.WithAttribute(L"Schema", SchemaVersion);
    WriteList<std::shared_ptr<CNominalSize>>(root, L"NomSizes", L"NomThickness", package.NomSizes,
                                             WriteNomThickness);
    // Targets and materials come before the bill rows and parts that name them by ID. Targets
    // themselves name materials that follow, so a reader can't resolve every ID in a single pass
    // from top to bottom.
    WriteList<OptTgtDTO>(root, L"OptTargets", L"OptTgt", package.OptTargets, WriteOptTarget);
    WriteList<XMaterialWithSizes>(root, L"MaterialsWithSizes", L"MaterialWithSizes",
                                  package.MaterialsWithSizes, WriteMaterialWithSizes);
    WriteList<XMaterialWithCost>(root, L"MaterialsWithCosts", L"MaterialWithCost", package.MaterialsWithCosts,
                                 WriteMaterialWithCost);
    WriteList<XBomLineItemDTO>(root, L"BomLineItems", L"BomLineItem", package.BomLineItems, WriteBomLineItem);
    WriteList<XPart>(root, L"Parts", L"Part", package.Parts, WritePart);
    WriteList<XDiagramStack>(root, L"Diagrams", L"DiagramStack", package.Diagrams, WriteDiagramStack);
    WriteList<XComponent>(root, L"Components", L"Component", package.Components, WriteComponent);
    // A single record rather than a list, so this element is written even when every setting is at
    // its default.
    WriteProjectSettings(root.AddChild(L"ProjectSettings"), package.ProjectSettings);
    // Fixed text; nothing in the package feeds it.
    root.AddChild(L"Proposal", ProposalPlaceholder);
    return doc.Save(path);
}

// A null size leaves the element without attributes, so a reader can't count on finding an ID
// here.
void DeviceExportWriter::WriteNomThickness(XElement element, const std::shared_ptr<CNominalSize>& size)
{
    if (!size)
        return;
    // Both thicknesses go out as raw fixed-point integers; the two labels hold the same size as
    // text.
    element.WithAttribute(L"ID", Id(size->GetIdentity()))
        .WithAttribute(L"EncNomVal", static_cast<int>(size->GetNominalThickness().GetFixedValue()))
        .WithAttribute(L"EncActual", static_cast<int>(size->GetActualThickness().GetFixedValue()))
        .WithAttribute(L"PureLabel", size->GetName(FractionalNameFormat))
        .WithAttribute(L"MMLabel", size->GetName(MetricNameFormat));
}

void DeviceExportWriter::WriteOptTarget(XElement element, const OptTgtDTO& target)
{
    element.WithAttribute(L"ID", Id(target.ID))
        .WithAttribute(L"MaterialID", Id(target.MaterialID))
        .WithAttribute(L"EncStockThick", static_cast<int>(target.EncStockThick))
        .WithAttribute(L"DisplayName", target.DisplayName);
}

// Sizes become children of their material, under SizeCosts, rather than a list at the root. Each
// still carries its own MatID, so it can be matched to a material without looking at its parent.
void DeviceExportWriter::WriteMaterialWithSizes(XElement element, const XMaterialWithSizes& material)
{
    element.WithAttribute(L"ID", Id(material.ID))
        .WithAttribute(L"MatType", static_cast<int>(material.MatType))
        .WithAttribute(L"Name", material.Name)
        .WithAttribute(L"HasGrain", material.HasGrain)
        .WithAttribute(L"ForcePartRot", material.ForcePartRot)
        .WithAttribute(L"EncKerf", static_cast<int>(material.EncKerf))
        .WithAttribute(L"EncPartPad", static_cast<int>(material.EncPartPad))
        .WithAttribute(L"FCD", static_cast<int>(material.FCD))
        .WithAttribute(L"PrefStyle", static_cast<int>(material.PrefStyle));
    WriteList<XSizeCost>(element, L"SizeCosts", L"SizeCost", material.SizeCosts, WriteSizeCost);
}

// Lengths go out as the stored integers, with no conversion to decimals: an EncL of 96 inches is
// 96 * 16384 = 1572864. UnitCost and Inv are doubles and may have fractions.
void DeviceExportWriter::WriteSizeCost(XElement element, const XSizeCost& size)
{
    element.WithAttribute(L"ID", Id(size.ID))
        .WithAttribute(L"MatID", Id(size.MatID))
        .WithAttribute(L"NSID", Id(size.NSID))
        .WithAttribute(L"EncActualT", static_cast<int>(size.EncActualT))
        .WithAttribute(L"EncActualW", static_cast<int>(size.EncActualW))
        .WithAttribute(L"EncNomW", static_cast<int>(size.EncNomW))
        .WithAttribute(L"EncL", static_cast<int>(size.EncL))
        .WithAttribute(L"UnitCost", size.UnitCost)
        .WithAttribute(L"Units", static_cast<int>(size.Units))
        .WithAttribute(L"Yield", static_cast<int>(size.Yield))
        .WithAttribute(L"Inv", size.Inv)
        .WithAttribute(L"Unlimited", size.Unlimited)
        .WithAttribute(L"CBM", size.CBM)
        .WithAttribute(L"OC", size.OC)
        .WithAttribute(L"EncLRTrim", static_cast<int>(size.EncLRTrim))
        .WithAttribute(L"EncTBTrim", static_cast<int>(size.EncTBTrim))
        .WithAttribute(L"Vendor", size.Vendor)
        .WithAttribute(L"Bin", size.Bin)
        .WithAttribute(L"Markup", size.Markup)
        .WithAttribute(L"Taxable", size.Taxable);
    WriteNotes(element, size.Notes);
}

// One layout serves every record in this list, so the banding attributes and Roll are always
// present, at zero or false where the record left them unset.
void DeviceExportWriter::WriteMaterialWithCost(XElement element, const XMaterialWithCost& material)
{
    element.WithAttribute(L"ID", Id(material.ID))
        .WithAttribute(L"MatType", static_cast<int>(material.MatType))
        .WithAttribute(L"Name", material.Name)
        .WithAttribute(L"UnitCost", material.UnitCost)
        .WithAttribute(L"Units", static_cast<int>(material.Units))
        .WithAttribute(L"Vendor", material.Vendor)
        .WithAttribute(L"Bin", material.Bin)
        .WithAttribute(L"Markup", material.Markup)
        .WithAttribute(L"Taxable", material.Taxable)
        .WithAttribute(L"Code", material.Code)
        .WithAttribute(L"EncBandingTD", static_cast<int>(material.EncBandingTD))
        .WithAttribute(L"EncBandingOH", static_cast<int>(material.EncBandingOH))
        .WithAttribute(L"EncBandingH", static_cast<int>(material.EncBandingH))
        .WithAttribute(L"EncBandingT", static_cast<int>(material.EncBandingT))
        .WithAttribute(L"Roll", material.Roll)
        .WithAttribute(L"Category", material.Category);
    WriteNotes(element, material.Notes);
}

// Shared by bill rows and diagram stacks, so a change to the attributes here alters both kinds of
// StockSpec element.
void DeviceExportWriter::WriteStockSpec(XElement element, const XStockSpec& spec)
{
    element.WithAttribute(L"MaterialID", Id(spec.MaterialID))
        .WithAttribute(L"SCID", Id(spec.SCID))
        .WithAttribute(L"MatType", static_cast<int>(spec.MatType));
}

void DeviceExportWriter::WriteBomLineItem(XElement element, const XBomLineItemDTO& row)
{
    element.WithAttribute(L"ID", Id(row.ID))
        .WithAttribute(L"Qty", row.Qty)
        .WithAttribute(L"QtyFromInv", row.QtyFromInv)
        .WithAttribute(L"OptTgtID", Id(row.OptTgtID));
    WriteStockSpec(element.AddChild(L"StockSpec"), row.StockSpec);
    // TaxableCost2 and TaxablePrice2 aren't written, so setting them has no effect on the file.
    element.AddChild(L"CostPrice")
        .WithAttribute(L"TotalCost", row.CostPrice.TotalCost)
        .WithAttribute(L"TaxableCost", row.CostPrice.TaxableCost)
        .WithAttribute(L"TotalPrice", row.CostPrice.TotalPrice)
        .WithAttribute(L"TaxablePrice", row.CostPrice.TaxablePrice);
}

// The attributes, IDs of 0 included, are written for every part; only edges and notes are left out
// when unset.
void DeviceExportWriter::WritePart(XElement element, const XPart& part)
{
    element.WithAttribute(L"PartType", static_cast<int>(part.PartType))
        .WithAttribute(L"Ord", static_cast<unsigned>(part.Ord))
        .WithAttribute(L"OptTgtID", Id(part.OptTgtID))
        .WithAttribute(L"UserID", part.UserID)
        .WithAttribute(L"Description", part.Description)
        .WithAttribute(L"ExtQty", part.ExtQty)
        .WithAttribute(L"Copies", static_cast<unsigned>(part.Copies))
        .WithAttribute(L"Qty", part.Qty)
        .WithAttribute(L"SA", part.SA)
        .WithAttribute(L"CompID", part.CompID)
        .WithAttribute(L"NestedCompNames", part.NestedCompNames)
        .WithAttribute(L"NestedCompQty", static_cast<unsigned>(part.NestedCompQty))
        .WithAttribute(L"Info", part.Info)
        .WithAttribute(L"T", static_cast<int>(part.T))
        .WithAttribute(L"FinishedW", static_cast<int>(part.FinishedW))
        .WithAttribute(L"FinishedL", static_cast<int>(part.FinishedL))
        .WithAttribute(L"RoughW", static_cast<int>(part.RoughW))
        .WithAttribute(L"RoughL", static_cast<int>(part.RoughL))
        .WithAttribute(L"SkipReason", static_cast<int>(part.SkipReason))
        .WithAttribute(L"MatID", Id(part.MatID))
        .WithAttribute(L"MatSpec", static_cast<int>(part.MatSpec))
        .WithAttribute(L"CR", part.CR)
        .WithAttribute(L"SkipCount", static_cast<unsigned>(part.SkipCount));
    // Each edge with a nonzero status becomes a child named after its side. Statuses of 1, 0, 2, 0
    // give the part a Front and a Left child, and no Back or Right.
    for (int side = 0; side < 4; ++side)
    {
        const XEdge& edge = part.Edges[side];
        if (edge.Status == 0)
            continue;
        element.AddChild(EdgeNames[side])
            .WithAttribute(L"Status", static_cast<int>(edge.Status))
            .WithAttribute(L"MatID", Id(edge.MatID));
    }
    WriteNotes(element, part.Notes);
}

// Takes only the target ID from the record and reads the rest from the stack object, including the
// stock spec, which is built here instead of coming from the collector.
void DeviceExportWriter::WriteDiagramStack(XElement element, const XDiagramStack& record)
{
    element.WithAttribute(L"OptTgtID", Id(record.OptTgtID));
    const auto& stack = record.Stack;
    // The target ID is already set by now, so a record without a stack still shows which target it
    // belongs to.
    if (!stack)
        return;
    element.WithAttribute(L"Count", static_cast<unsigned>(stack->GetCount()))
        .WithAttribute(L"CurrentGeoStyle", stack->GetCurrentGeoStyle())
        .WithAttribute(L"IsPinned", stack->IsPinned());
    const StockSpec& spec = stack->GetStockSpec();
    WriteStockSpec(element.AddChild(L"StockSpec"),
                   XStockSpec{spec.IsDimLumber() ? DimLumberKind : SheetGoodKind,
                              IdentityOf(spec.GetMaterial()), IdentityOf(spec.GetStockSize())});
    // Added before the check below, so a stack with no diagram or no geometries still gets a
    // Diagram element, only an empty one. GetGeometries must be tested because it is dereferenced
    // for the first map, and both kinds of statistics are skipped along with it.
    XElement diagramElement = element.AddChild(L"Diagram");
    const auto& diagram = stack->GetDiagram();
    if (diagram && diagram->GetGeometries())
    {
        // In both maps the key is written as GeoStyle, so a reader can match an alternative
        // geometry to its statistics.
        WriteMap<DrawnPart::Vector>(diagramElement, L"AltGeometries", L"AltGeometry", L"GeoStyle",
                                    *diagram->GetGeometries(), WriteDrawnParts);
        WriteMap<GeometryBasedStats>(diagramElement, L"GeoStatsList", L"GeoStats", L"GeoStyle",
                                     diagram->GetGeoStats(), WriteGeoStats);
        // These figures are held once per diagram, outside the lists keyed by style.
        const FixedStats& stats = diagram->GetFixedStats();
        diagramElement.AddChild(L"FixedStats")
            .WithAttribute(L"PartsRoughAreaSqIn", stats.PartsRoughAreaSqIn)
            .WithAttribute(L"WastePct", stats.GetWasteRatio())
            .WithAttribute(L"PartsPerimInches", stats.PartsPerimInches)
            .WithAttribute(L"LinealStockInches", stats.LinealStockInches);
    }
    // The file has one state per stack, so the first stands for all: a stack with three states
    // writes state 0 and drops the other two. With no states the count check keeps index 0 from
    // being asked for, and a default-constructed state is written.
    const PresentationState state =
        stack->GetStateCount() > 0 ? stack->GetPresentationState(0) : PresentationState();
    element.AddChild(L"PresentationState")
        .WithAttribute(L"IsChecked", state.IsChecked)
        .WithAttribute(L"IsOverrideRotation", state.IsOverrideRotation)
        .WithAttribute(L"IsFancyAnnotationStyle", state.IsFancyAnnotationStyle);
}

// Components have no 64-bit ID in the package; the name and file fields are all that tells one
// from another.
void DeviceExportWriter::WriteComponent(XElement element, const XComponent& component)
{
    element.WithAttribute(L"Name", component.Name)
        .WithAttribute(L"Filename", component.Filename)
        .WithAttribute(L"FileTitle", component.FileTitle)
        .WithAttribute(L"ProjectName", component.ProjectName)
        .WithAttribute(L"Qty", static_cast<unsigned>(component.Qty));
}

// The default materials and bandings are stored as IDs and written even when 0, so a reader has to
// accept 0 as none set.
void DeviceExportWriter::WriteProjectSettings(XElement element, const XProjectSettings& settings)
{
    element.WithAttribute(L"Name", settings.Name)
        .WithAttribute(L"PrimaryMat", Id(settings.PrimaryMat))
        .WithAttribute(L"SecondaryMat", Id(settings.SecondaryMat))
        .WithAttribute(L"PrimaryBanding", Id(settings.PrimaryBanding))
        .WithAttribute(L"SecondaryBanding", Id(settings.SecondaryBanding))
        .WithAttribute(L"PrimaryObj", static_cast<int>(settings.PrimaryObj))
        .WithAttribute(L"PackingStratPrimary", static_cast<int>(settings.PackingStratPrimary))
        .WithAttribute(L"PackingStratSecondary", static_cast<int>(settings.PackingStratSecondary))
        .WithAttribute(L"PackaingStratOther", static_cast<int>(settings.PackingStratOther))
        .WithAttribute(L"UseOffCutsFirst", settings.UseOffCutsFirst)
        .WithAttribute(L"UseInvFirst", settings.UseInvFirst)
        .WithAttribute(L"ARMethod", static_cast<int>(settings.ARMethod));
    WriteNotes(element, settings.Notes);
}
