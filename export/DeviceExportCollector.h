#pragma once

#include "export/DeviceExportRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class BOMLineItemBase;
class CDimLumber;
class CLaborMaterial;
class CMilledMaterial;
class CMilledPart;
class CNominalSize;
class CNonMilledMaterial;
class CPKRDoc;
class CRoughLumber;
class CSheetGoodEx;
class IBandingMaterial;
class IOptimizableSize;
class BOMOptMgr;
class OptimizationResults;

// Flattens one project into the device package: its targets, bills, parts, layouts, components
// and settings, each material and nominal size once, at its first place. The document is only
// read; the "Pro-Rate Costs" preference is held off for the run, so the bills read as whole
// pieces.
class DeviceExportCollector
{
public:
    DeviceExportCollector(CPKRDoc& document, iDeviceExport::XPackage& package);

    void Collect();

private:
    void CollectOptTargets();
    void CollectRoughLumberBOMLines();
    void CollectDimLumberBOM();
    void CollectSheetGoodBOM();
    void CollectBandingBOMLines();
    void CollectLaborBOMLines();
    void CollectOtherItemBOMLines();
    void CollectDiagramStacks();
    void CollectMilledParts();
    void CollectOtherItemParts();
    void CollectLaborParts();
    void CollectComponents();
    void CollectProjectSettings();

    void AddOptimizationResults(const std::vector<std::shared_ptr<OptimizationResults>>& results, int kind,
                                uint64_t materialId);
    void AddLine(const BOMLineItemBase& row, const iDeviceExport::XStockSpec& spec, uint64_t targetId);

    void AddMaterialWithSizes(const std::shared_ptr<CMilledMaterial>& material);
    void AddRoughLumberMaterial(const CRoughLumber& material);
    void AddDimLumberMaterial(const CDimLumber& material);
    void AddSheetGoodMaterial(const CSheetGoodEx& material);
    void AddNominalSize(const std::shared_ptr<CNominalSize>& size);
    void AddBandingMaterial(const std::shared_ptr<IBandingMaterial>& banding);
    void AddLaborMaterial(const std::shared_ptr<CLaborMaterial>& material);
    void AddOtherItemMaterial(const std::shared_ptr<CNonMilledMaterial>& material);
    iDeviceExport::XEdge MakeEdge(const CMilledPart& part, int side);
    // False when the ID was listed already; else it is listed now.
    bool TakeId(uint64_t id);

    CPKRDoc& m_document;
    iDeviceExport::XPackage& m_package;
    std::shared_ptr<BOMOptMgr> m_manager;
    std::set<uint64_t> m_addedIds;
    std::map<uint64_t, uint64_t> m_stackTargets;
    std::map<int, uint64_t> m_partTargets;
};
