/*
 * Flattens an open project into the record lists of one export package. Collect drives the steps:
 * optimization targets and bill-of-material lines come first, then diagrams, parts, components and
 * settings. Early steps note which target a part or a diagram stack belongs to, and later steps
 * look that up, so their order matters. Records refer to one another by identity number, with 0
 * written where a looked-up target, material or stock row is absent. Materials are added as they
 * are met, and a shared set of taken identities keeps each to one record.
 */
#include "export/DeviceExportCollector.h"

#include "diagrams/DiagramOrders.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/CDimLumber.h"
#include "materials/CDimLumberPS.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CPricingScheme.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CSheetGoodPS.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialType.h"
#include "materials/NMCategory.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CComponent.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartBanding.h"
#include "project/CSubAssembly.h"
#include "project/EdgeBandingChoice.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"
#include "reports/NamedRoughLumberBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RLBOMLineItem.h"
#include "reports/StockBOMs.h"

namespace
{
using namespace iDeviceExport;

// The kind codes of the package's stock specs beyond the milled kinds of MaterialType.
constexpr int OtherItemSpecKind = 4;
constexpr int LaborSpecKind = 6;
constexpr int BandingSpecKind = 7;
// The package's part kinds.
constexpr int MilledRecord = 0;
constexpr int LaborRecord = 1;
constexpr int OtherItemRecord = 3;
// Front, back, left, right.
constexpr int BandedSides = 4;
// Labor is priced by the hour.
constexpr int LaborUnits = 4;
// The stored form of a part ID, without the display mode's letters.
constexpr int StoredPartIdMode = 3;
// A part may be rotated when its rotation setting is exactly this.
constexpr int MayRotate = 1;
// Nominal sizes thinner than this (1/16384 inch units) stand for no thickness.
constexpr int64_t ZeroThicknessTolerance = 3;

// Lengths travel as raw fixed-point counts of 1/16384 inch, so 3/4 inch becomes 12288. The cast to
// 32 bits holds lengths below 131072 inches.
int32_t Enc(const CDimension& length)
{
    return static_cast<int32_t>(length.GetFixedValue());
}

double Money(const CMoney& money)
{
    return money.GetAmount();
}

CString VendorName(const std::shared_ptr<CVendor>& vendor)
{
    return vendor ? vendor->GetDisplayName() : CString();
}

XCostPrice CostPriceOf(const BOMLineItemBase& row)
{
    // The row must supply a cost record, as its amounts are read straight away.
    const std::shared_ptr<CostPriceDTO> money = row.GetCostPriceDTO();
    XCostPrice record;
    record.TotalCost = Money(money->Cost);
    record.TaxableCost = Money(money->TaxableCost1);
    record.TaxableCost2 = Money(money->TaxableCost2);
    record.TotalPrice = Money(money->Price);
    record.TaxablePrice = Money(money->TaxablePrice1);
    record.TaxablePrice2 = Money(money->TaxablePrice2);
    return record;
}

// The stock fields a dimensioned-lumber row and a sheet shares.
template <class Row>
XSizeCost StockFields(const Row& row, uint64_t materialId)
{
    // A template lets both row types share this code through getters of the same names. The
    // nominal size and nominal width are not set here; the dimensioned-lumber caller adds them.
    XSizeCost size;
    size.ID = row.GetIdentity();
    size.MatID = materialId;
    size.EncActualT = Enc(row.GetThickness());
    size.EncActualW = Enc(row.GetWidth());
    size.EncL = Enc(row.GetLength());
    size.UnitCost = Money(row.GetUnitCost());
    // A row without a pricing scheme gets unit code 0.
    size.Units = row.GetPricingScheme() ? row.GetPricingScheme()->GetUnitCode() : 0;
    size.Unlimited = row.IsUnlimited();
    // The count of an unlimited row is not exported: a row with a count of 12 that is marked
    // unlimited gives Inv 0.0. A reader has to look at Unlimited before taking 0 as out of stock.
    size.Inv = size.Unlimited ? 0.0 : static_cast<double>(row.GetInventoryCount());
    size.CBM = row.CanBuyMore();
    size.OC = row.IsOffcut();
    size.EncLRTrim = Enc(row.GetLengthTrim());
    size.EncTBTrim = Enc(row.GetWidthTrim());
    size.Vendor = VendorName(row.GetVendor());
    size.Bin = row.GetBin();
    size.Markup = row.GetMarkup().FormatText();
    size.Taxable = row.IsTaxable1();
    size.Notes = row.GetSpecialNotes();
    return size;
}

// Used for dimensioned lumber and sheet goods; rough-lumber records are built without saw
// settings.
void TakeSawSetup(XMaterialWithSizes& record, const CMaterialEx& material)
{
    const CSawSetupEx& saw = material.GetSawSetup();
    record.EncKerf = Enc(saw.GetKerf());
    record.EncPartPad = Enc(saw.GetPadding());
    record.FCD = saw.GetFirstCutDirection();
    record.PrefStyle = saw.GetGeometryStyle();
}

uint64_t IdentityOf(const std::shared_ptr<CMaterialEx>& material)
{
    return material ? material->GetIdentity() : 0;
}

// Holds "Pro-Rate Costs" off for its lifetime when it was on.
class ProRateHold
{
public:
    ProRateHold() : m_prefs(UserPrefsBase::GetInstance())
    {
        // Without a preferences object the flag stays false, and the destructor then touches
        // nothing.
        m_wasOn = m_prefs && m_prefs->GetBool(PrefId::PickListProRateCosts);
        if (m_wasOn)
            m_prefs->SetBool(PrefId::PickListProRateCosts, false);
    }
    // Writes the preference back only when the constructor switched it off, so a user who had it
    // off keeps it off.
    ~ProRateHold()
    {
        if (m_wasOn)
            m_prefs->SetBool(PrefId::PickListProRateCosts, true);
    }
    // Copying is barred because the first copy destroyed would switch the preference on again
    // while the other still needs it off.
    ProRateHold(const ProRateHold&) = delete;
    ProRateHold& operator=(const ProRateHold&) = delete;

private:
    UserPrefsBase* m_prefs;
    bool m_wasOn = false;
};
} // namespace

DeviceExportCollector::DeviceExportCollector(CPKRDoc& document, XPackage& package)
    : m_document(document), m_package(package)
{
}

void DeviceExportCollector::Collect()
{
    // Lives until Collect returns, so the line costs are read with proration off, and the
    // preference comes back even when a step throws.
    ProRateHold wholePieces;
    // When there is no manager, the target, bill-of-material and diagram steps add nothing. Parts,
    // components and settings are still collected, with target id 0 on the milled parts.
    m_manager = GetBOMOptMgr(m_document.GetOptMgr());
    // Must run before CollectMilledParts, which reads the part-to-target map filled here.
    CollectOptTargets();
    CollectRoughLumberBOMLines();
    CollectDimLumberBOM();
    CollectSheetGoodBOM();
    CollectBandingBOMLines();
    CollectLaborBOMLines();
    CollectOtherItemBOMLines();
    // Must follow the dimensioned-lumber and sheet-good steps, because AddOptimizationResults
    // fills the stack-to-target map during those.
    CollectDiagramStacks();
    CollectMilledParts();
    CollectOtherItemParts();
    CollectLaborParts();
    CollectComponents();
    CollectProjectSettings();
}

void DeviceExportCollector::CollectOptTargets()
{
    if (!m_manager)
        return;
    OptTargetsMgr& targets = *m_manager->GetOptTargets();
    // Remembers the target under each part's number. If a part number turns up in more than one
    // target, the last one visited wins: rough lumber is visited first, then dimensioned lumber,
    // then sheet goods.
    auto takeParts = [this](const OptTargetBase& target) {
        for (const CMilledPart* part : target.GetParts())
            m_partTargets[part->GetPartID().GetNumber()] = target.GetIdentity();
    };
    for (const auto& target : targets.GetRoughLumberTargets())
    {
        // A rough-lumber target reaches its material through its criteria, and its record gets no
        // display name, unlike the targets in the loop below.
        OptTgtDTO record;
        record.ID = target->GetIdentity();
        record.MaterialID = IdentityOf(target->GetRLCriteria()->GetMaterial());
        record.EncStockThick = Enc(target->GetThickness());
        m_package.OptTargets.push_back(record);
        takeParts(*target);
    }
    // Dimensioned lumber and sheet goods keep their targets in containers of the same type, so one
    // loop over two pointers serves both without copying them.
    for (auto* set : {&targets.GetDimLumberTargets(), &targets.GetSheetGoodTargets()})
        for (const auto& target : *set)
        {
            OptTgtDTO record;
            record.ID = target->GetIdentity();
            std::shared_ptr<IOptimizableMaterial> material = target->GetMaterial();
            record.MaterialID = material ? material->GetIdentity() : 0;
            record.EncStockThick = Enc(target->GetThickness());
            // A target without criteria keeps the display name its record was created with.
            if (std::shared_ptr<ITargetCriteria> criteria = target->GetCriteria())
                criteria->GetDisplayText(record.DisplayName);
            m_package.OptTargets.push_back(record);
            takeParts(*target);
        }
}

// The shared end of every bill-of-material step. The caller supplies the stock spec as kind,
// material id and stock row id, and passes target 0 for lines that are not tied to a target.
void DeviceExportCollector::AddLine(const BOMLineItemBase& row, const XStockSpec& spec, uint64_t targetId)
{
    XBomLineItemDTO line;
    line.ID = row.GetIdentity();
    line.StockSpec = spec;
    line.Qty = row.GetQuantity();
    line.QtyFromInv = row.GetFromInventory();
    line.OptTgtID = targetId;
    line.CostPrice = CostPriceOf(row);
    m_package.BomLineItems.push_back(line);
}

// Adds lines only, not the materials they name. Rough-lumber material records enter the package
// through the milled parts and the project settings, so dropping those calls would leave these
// lines without their material.
void DeviceExportCollector::CollectRoughLumberBOMLines()
{
    if (!m_manager)
        return;
    for (const auto& entry : m_manager->GetBOM()->GetRoughLumberBOM()->GetEntries())
    {
        if (!entry->HasContent())
            continue;
        for (size_t index = 0; index < entry->GetLineItemCount(); ++index)
        {
            // Entries hand out their rows through a more general type; a row that is not a
            // rough-lumber line is passed over.
            auto row = std::dynamic_pointer_cast<RLBOMLineItem>(entry->GetLineItemAt(index));
            if (!row)
                continue;
            // A line may have no stock row behind it, and its spec then names the material alone,
            // with stock id 0.
            const uint64_t stockRow = row->GetStockRow() ? row->GetStockRow()->GetIdentity() : 0;
            AddLine(*row, {MaterialType::RoughLumber, entry->GetMaterialIdentity(), stockRow}, 0);
        }
    }
}

void DeviceExportCollector::CollectDimLumberBOM()
{
    if (!m_manager)
        return;
    for (const auto& entry : m_manager->GetBOM()->GetDimLumberBOM()->GetEntries())
        if (entry->HasContent())
        {
            // The material is added along with its results, so it is in the package even when no
            // part's effective material leads to it. Later calls for the same material find its id
            // taken and do nothing.
            AddMaterialWithSizes(entry->GetTypedMaterial());
            AddOptimizationResults(entry->GetResults(), MaterialType::DimLumber,
                                   entry->GetMaterialIdentity());
        }
}

void DeviceExportCollector::CollectSheetGoodBOM()
{
    if (!m_manager)
        return;
    for (const auto& entry : m_manager->GetBOM()->GetSheetGoodsBOM()->GetEntries())
        if (entry->HasContent())
        {
            AddMaterialWithSizes(entry->GetTypedMaterial());
            AddOptimizationResults(entry->GetResults(), MaterialType::SheetGood,
                                   entry->GetMaterialIdentity());
        }
}

// Serves both dimensioned lumber and sheet goods; kind only labels the stock spec. Besides adding
// lines, it records the target of every stack in the sets it accepts, for CollectDiagramStacks.
void DeviceExportCollector::AddOptimizationResults(
    const std::vector<std::shared_ptr<OptimizationResults>>& results, int kind, uint64_t materialId)
{
    for (const auto& set : results)
    {
        // A set that produced no diagrams adds no lines either, so material lines and diagrams
        // always come from the same sets.
        if (!set || set->GetDiagramStacks().empty())
            continue;
        const uint64_t targetId = set->GetTarget() ? set->GetTarget()->GetIdentity() : 0;
        for (const auto& stack : set->GetDiagramStacks())
            m_stackTargets[stack->GetIdentity()] = targetId;
        for (const auto& item : set->GetBOMLineItems())
        {
            // AddLine needs the quantities and costs of BOMLineItemBase, while the set offers its
            // items through another type. An item that is not such a line is skipped.
            auto row = std::dynamic_pointer_cast<BOMLineItemBase>(item);
            if (!row)
                continue;
            std::shared_ptr<IOptimizableSize> stock = item->GetSizeRow();
            AddLine(*row, {kind, materialId, stock ? stock->GetIdentity() : 0}, targetId);
        }
    }
}

void DeviceExportCollector::CollectBandingBOMLines()
{
    if (!m_manager)
        return;
    // Banding has no separate stock rows, so the third number of the spec is 0, as it is for labor
    // and other items. A row without banding material gets material id 0 as well.
    for (const auto& row : m_manager->GetBOM()->GetBandingBOM()->GetLineItems())
        AddLine(*row, {BandingSpecKind, row->GetBanding() ? row->GetBanding()->GetIdentity() : 0, 0}, 0);
}

void DeviceExportCollector::CollectLaborBOMLines()
{
    if (!m_manager)
        return;
    for (const auto& entry : m_manager->GetBOM()->GetLaborBOM()->GetEntries())
        AddLine(*entry, {LaborSpecKind, entry->GetMaterialIdentity(), 0}, 0);
}

void DeviceExportCollector::CollectOtherItemBOMLines()
{
    if (!m_manager)
        return;
    for (const auto& entry : m_manager->GetBOM()->GetNonMilledBOM()->GetEntries())
        AddLine(*entry, {OtherItemSpecKind, entry->GetMaterialIdentity(), 0}, 0);
}

// Exports sheet-good stacks first and dimensioned-lumber stacks second, each group put in listing
// order by itself. Sorting them together would mix the two groups.
void DeviceExportCollector::CollectDiagramStacks()
{
    if (!m_manager)
        return;
    BOMOptMgr::Stacks sheetStacks;
    BOMOptMgr::Stacks lumberStacks;
    m_manager->CollectSheetGoodDiagramStacks(sheetStacks);
    m_manager->CollectDimLumberDiagramStacks(lumberStacks);
    OrderDiagramStacksForListing(sheetStacks);
    OrderDiagramStacksForListing(lumberStacks);
    for (const auto* stacks : {&sheetStacks, &lumberStacks})
        for (const auto& stack : *stacks)
        {
            // A stack that no accepted result set mentioned is still exported, with target id 0.
            auto found = m_stackTargets.find(stack->GetIdentity());
            m_package.Diagrams.push_back({stack, found != m_stackTargets.end() ? found->second : 0});
        }
}

namespace
{
// The fields every kind of part record shares.
void TakePartFields(XPart& record, const CPartEx& part, const CComponent* root)
{
    // The part number is also the key of the part-to-target map, while UserID is the formatted
    // text of the same ID.
    record.Ord = static_cast<uint32_t>(part.GetPartID().GetNumber());
    record.UserID = part.GetPartID().Format(StoredPartIdMode);
    record.Description = part.GetDescription();
    if (const auto& subAssembly = part.GetSubAssemblyRef())
        record.SA = subAssembly->GetName();
    // Parts that sit directly in the project belong to the root component. They get no component
    // id, so a filled CompID means an inserted component.
    if (const auto component = part.GetComponent(); component && component.get() != root)
        record.CompID = component->GetComponentId();
    record.NestedCompNames = part.GetComponentSuffix();
    record.NestedCompQty = static_cast<uint32_t>(part.GetQuantityMultiplier());
    record.Info = part.GetInfo();
    record.Notes = part.GetNotesText();
}
} // namespace

void DeviceExportCollector::CollectMilledParts()
{
    // The root is only compared by address in TakePartFields, so a plain pointer is enough.
    const CComponent* root = m_document.GetRootComponent().get();
    for (CMilledPart* part : m_document.GetMilledParts().GetParts())
    {
        XPart record;
        record.PartType = MilledRecord;
        TakePartFields(record, *part, root);
        // A part that no target took, for example because nothing has been optimized, is exported
        // with target id 0.
        auto found = m_partTargets.find(part->GetPartID().GetNumber());
        record.OptTgtID = found != m_partTargets.end() ? found->second : 0;
        record.ExtQty = static_cast<double>(part->GetTotalCopies());
        record.Copies = static_cast<uint32_t>(part->GetCopies());
        record.T = Enc(part->GetThickness());
        record.FinishedW = Enc(part->GetWidth());
        record.FinishedL = Enc(part->GetLength());
        record.RoughW = Enc(part->GetRoughCutWidth());
        record.RoughL = Enc(part->GetRoughCutLength());
        record.SkipReason = part->GetSkippedPartInfo().GetReason();
        // The effective material is exported rather than the part's own choice. MatSpec below
        // keeps the choice itself, so a reader can tell a part that follows a project material
        // from one that names its own.
        std::shared_ptr<CMilledMaterial> material = part->GetEffectiveMaterial();
        record.MatID = IdentityOf(material);
        // Adds the material of a part even when it has no bill-of-material entry, so the id
        // written just above can be resolved.
        AddMaterialWithSizes(material);
        record.MatSpec = part->GetMaterialMode();
        record.CR = part->GetCanRotateValue() == MayRotate;
        record.SkipCount = static_cast<uint32_t>(part->GetUnplacedCopies());
        for (int side = 0; side < BandedSides; ++side)
            record.Edges[side] = MakeEdge(*part, side);
        m_package.Parts.push_back(record);
    }
}

// The mode is recorded for every side, but a material id only when the choice resolves to a
// banding. That banding is added to the package on the spot, so the id has a record to point to.
XEdge DeviceExportCollector::MakeEdge(const CMilledPart& part, int side)
{
    const EdgeBandingChoice& edge = part.GetBanding().GetEdge(side);
    XEdge record;
    record.Status = edge.GetMode();
    if (std::shared_ptr<IBandingMaterial> banding = edge.Resolve())
    {
        record.MatID = banding->GetIdentity();
        AddBandingMaterial(banding);
    }
    return record;
}

// Other items carry amounts instead of copies: Qty is the part's own amount and ExtQty the
// extended one. They get no target, sizes or edges.
void DeviceExportCollector::CollectOtherItemParts()
{
    const CComponent* root = m_document.GetRootComponent().get();
    for (CNonMilledPart* part : m_document.GetOtherItems().GetParts())
    {
        XPart record;
        record.PartType = OtherItemRecord;
        TakePartFields(record, *part, root);
        record.ExtQty = part->GetExtendedAmount();
        record.Qty = part->GetAmount();
        std::shared_ptr<CNonMilledMaterial> material = part->GetMaterial();
        record.MatID = IdentityOf(material);
        AddOtherItemMaterial(material);
        m_package.Parts.push_back(record);
    }
}

void DeviceExportCollector::CollectLaborParts()
{
    const CComponent* root = m_document.GetRootComponent().get();
    for (CLaborPart* part : m_document.GetLaborParts().GetParts())
    {
        XPart record;
        record.PartType = LaborRecord;
        TakePartFields(record, *part, root);
        record.ExtQty = part->GetExtendedAmount();
        record.Qty = part->GetAmount();
        std::shared_ptr<CLaborMaterial> material = part->GetMaterial();
        // An absent labor material gives id 0, and AddLaborMaterial ignores the null, so the part
        // is still exported.
        record.MatID = IdentityOf(material);
        AddLaborMaterial(material);
        m_package.Parts.push_back(record);
    }
}

void DeviceExportCollector::CollectComponents()
{
    auto add = [this](const CComponent& component) {
        XComponent record;
        // Name holds the component ID, the same value TakePartFields writes to CompID, and that is
        // how a part is matched to its component.
        record.Name = component.GetComponentId();
        record.Filename = component.GetFilePath();
        record.FileTitle = component.GetFileName();
        record.ProjectName = component.GetProjectName();
        record.Qty = static_cast<uint32_t>(component.GetQuantity());
        m_package.Components.push_back(record);
    };
    // The root goes in first, ahead of the components listed by the document, so the package has a
    // component record for the project itself.
    if (std::shared_ptr<CComponent> root = m_document.GetRootComponent())
        add(*root);
    for (const auto& component : m_document.GetComponents())
        if (component)
            add(*component);
}

void DeviceExportCollector::CollectProjectSettings()
{
    const ProjSettings& settings = m_document.GetProjSettings();
    XProjectSettings& record = m_package.ProjectSettings;
    record.Name = settings.GetProjectName();
    // Each material is paired with the address of the field for its id, so one body handles both
    // roles. A role without a material leaves its field untouched.
    for (auto [material, id] : {std::pair{settings.GetPrimaryMaterial(), &record.PrimaryMat},
                                std::pair{settings.GetSecondaryMaterial(), &record.SecondaryMat}})
        if (material)
        {
            *id = material->GetIdentity();
            // A project material may be used by no part at all; adding it here makes sure its id
            // still has a record.
            AddMaterialWithSizes(material);
        }
    for (auto [banding, id] : {std::pair{settings.GetPrimaryBanding(), &record.PrimaryBanding},
                               std::pair{settings.GetSecondaryBanding(), &record.SecondaryBanding}})
        if (banding)
        {
            *id = banding->GetIdentity();
            AddBandingMaterial(banding);
        }
    record.Notes = settings.GetNotes();
    const OptimizationOptions& options = settings.GetOptimizationOptions();
    record.PrimaryObj = options.primaryObjective;
    record.PackingStratOther = options.packingOther;
    record.PackingStratPrimary = options.packingPrimary;
    record.PackingStratSecondary = options.packingSecondary;
    record.UseOffCutsFirst = options.useOffCutsFirst;
    record.UseInvFirst = options.useInventoryFirst;
    record.ARMethod = options.rotationMode;
}

// Answers true only the first time an id is seen. With three parts of material 40, the first call
// returns true and a record is made, and the other two return false. Milled materials, banding,
// labor, other items and nominal sizes share this one set, so the scheme relies on identities
// being unique across all of them.
bool DeviceExportCollector::TakeId(uint64_t id)
{
    return m_addedIds.insert(id).second;
}

// The type code picks the branch and the cast confirms it. A null material, an unknown code or an
// object that is not of the expected class adds nothing.
void DeviceExportCollector::AddMaterialWithSizes(const std::shared_ptr<CMilledMaterial>& material)
{
    if (!material)
        return;
    switch (material->GetTypeCode())
    {
    case MaterialType::RoughLumber:
        if (auto rough = std::dynamic_pointer_cast<CRoughLumber>(material))
            AddRoughLumberMaterial(*rough);
        break;
    case MaterialType::DimLumber:
        if (auto lumber = std::dynamic_pointer_cast<CDimLumber>(material))
            AddDimLumberMaterial(*lumber);
        break;
    case MaterialType::SheetGood:
        if (auto sheet = std::dynamic_pointer_cast<CSheetGoodEx>(material))
            AddSheetGoodMaterial(*sheet);
        break;
    default:
        break;
    }
}

// The id is taken before the record is built, so a material used by many parts has its stock rows
// read only once.
void DeviceExportCollector::AddRoughLumberMaterial(const CRoughLumber& material)
{
    if (!TakeId(material.GetIdentity()))
        return;
    XMaterialWithSizes record;
    record.ID = material.GetIdentity();
    record.MatType = MaterialType::RoughLumber;
    record.Name = material.GetName();
    for (const auto& row : material.GetStockRows())
    {
        XSizeCost size;
        size.ID = row->GetIdentity();
        size.MatID = record.ID;
        if (const auto& nominal = row->GetNominalSize())
        {
            AddNominalSize(nominal);
            size.NSID = nominal->GetIdentity();
        }
        // A rough-lumber row supplies a thickness but no width or length, which is why StockFields
        // is not used here. Yield is set for this kind alone.
        size.EncActualT = Enc(row->GetThickness());
        size.UnitCost = Money(row->GetUnitCost());
        size.Units = row->GetPricingScheme() ? row->GetPricingScheme()->GetUnitCode() : 0;
        size.Yield = row->GetYield();
        size.Unlimited = row->IsUnlimited();
        size.Inv = size.Unlimited ? 0.0 : row->GetInventory();
        size.CBM = row->CanBuyMore();
        size.Vendor = VendorName(row->GetVendor());
        size.Bin = row->GetBin();
        size.Markup = row->GetMarkup().FormatText();
        size.Taxable = row->IsTaxable1();
        size.Notes = row->GetSpecialNotes();
        record.SizeCosts.push_back(size);
    }
    m_package.MaterialsWithSizes.push_back(std::move(record));
}

void DeviceExportCollector::AddDimLumberMaterial(const CDimLumber& material)
{
    if (!TakeId(material.GetIdentity()))
        return;
    XMaterialWithSizes record;
    record.ID = material.GetIdentity();
    record.MatType = MaterialType::DimLumber;
    record.Name = material.GetName();
    // Grain and rotation are fixed for dimensioned lumber, whereas a sheet good takes both from
    // its grain information.
    record.HasGrain = true;
    record.ForcePartRot = false;
    TakeSawSetup(record, material);
    for (const auto& row : material.GetStockRows())
    {
        // StockFields covers what lumber shares with sheets; the nominal size id and nominal width
        // are filled in afterwards.
        XSizeCost size = StockFields(*row, record.ID);
        if (const auto& nominal = row->GetNominalSize())
        {
            AddNominalSize(nominal);
            size.NSID = nominal->GetIdentity();
        }
        size.EncNomW = Enc(row->GetNominalWidth());
        record.SizeCosts.push_back(size);
    }
    m_package.MaterialsWithSizes.push_back(std::move(record));
}

void DeviceExportCollector::AddSheetGoodMaterial(const CSheetGoodEx& material)
{
    if (!TakeId(material.GetIdentity()))
        return;
    XMaterialWithSizes record;
    record.ID = material.GetIdentity();
    record.MatType = MaterialType::SheetGood;
    record.Name = material.GetName();
    record.HasGrain = material.GetGrainInfo().HasGrain();
    record.ForcePartRot = material.GetGrainInfo().GetForceRotation();
    TakeSawSetup(record, material);
    // Sheet rows need nothing beyond the shared fields, so they are stored as StockFields returns
    // them.
    for (const auto& row : material.GetStockRows())
        record.SizeCosts.push_back(StockFields(*row, record.ID));
    m_package.MaterialsWithSizes.push_back(std::move(record));
}

void DeviceExportCollector::AddNominalSize(const std::shared_ptr<CNominalSize>& size)
{
    if (!size || size->IsDeleted())
        return;
    // The absolute value lets a tiny negative thickness count as zero too: -2 and 3 are skipped, 4
    // is kept.
    if (std::abs(size->GetActualThickness().GetFixedValue()) <= ZeroThicknessTolerance)
        return;
    // The id is taken only after the checks, so a size turned away does not use up its id. The
    // package receives the shared size object itself, not a record copied from it.
    if (TakeId(size->GetIdentity()))
        m_package.NomSizes.push_back(size);
}

void DeviceExportCollector::AddBandingMaterial(const std::shared_ptr<IBandingMaterial>& banding)
{
    // The null test has to come first, since TakeId needs the banding's identity.
    if (!banding || !TakeId(banding->GetIdentity()))
        return;
    const BandingStockData& stock = banding->GetStockData();
    const BandingInfo& info = banding->GetBandingInfo();
    XMaterialWithCost record;
    record.ID = banding->GetIdentity();
    record.MatType = BandingSpecKind;
    record.Name = banding->GetName();
    record.UnitCost = Money(stock.GetUnitCost());
    // For banding, Units carries the banding kind, not a pricing unit code as in the stock rows.
    record.Units = info.GetKind();
    record.Vendor = VendorName(stock.GetVendor());
    record.Bin = stock.GetBin();
    record.Markup = stock.GetMarkup().FormatText();
    record.Taxable = stock.GetTaxable1();
    record.Code = info.GetCode();
    record.EncBandingTD = Enc(info.GetThicknessDecrement());
    record.EncBandingOH = Enc(info.GetOverhang());
    record.EncBandingH = Enc(info.GetHeight());
    record.EncBandingT = Enc(info.GetThickness());
    record.Roll = info.IsRollStock();
    record.Notes = stock.GetSpecialNotes();
    m_package.MaterialsWithCosts.push_back(std::move(record));
}

// Labor gets no vendor, bin or category, and its unit is a constant rather than read from the
// material.
void DeviceExportCollector::AddLaborMaterial(const std::shared_ptr<CLaborMaterial>& material)
{
    if (!material || !TakeId(material->GetIdentity()))
        return;
    XMaterialWithCost record;
    record.ID = material->GetIdentity();
    record.MatType = LaborSpecKind;
    record.Name = material->GetName();
    record.UnitCost = Money(material->GetUnitCost());
    record.Units = LaborUnits;
    record.Markup = material->GetMarkup().FormatText();
    record.Taxable = material->IsTaxable1();
    record.Notes = material->GetSpecialNotes();
    m_package.MaterialsWithCosts.push_back(std::move(record));
}

void DeviceExportCollector::AddOtherItemMaterial(const std::shared_ptr<CNonMilledMaterial>& material)
{
    if (!material || !TakeId(material->GetIdentity()))
        return;
    XMaterialWithCost record;
    record.ID = material->GetIdentity();
    record.MatType = OtherItemSpecKind;
    record.Name = material->GetName();
    record.UnitCost = Money(material->GetUnitCost());
    // The unit code is worked out from the material by a helper, since no pricing scheme is
    // consulted for other items.
    record.Units = GetNonMilledUnitCode(*material);
    record.Vendor = VendorName(material->GetVendor());
    record.Bin = material->GetBin();
    record.Markup = material->GetMarkup().FormatText();
    record.Taxable = material->IsTaxable1();
    // The category is optional; without one the record's category stays as it was created.
    if (const auto& category = material->GetCategory())
        record.Category = category->GetName();
    record.Notes = material->GetSpecialNotes();
    m_package.MaterialsWithCosts.push_back(std::move(record));
}
