#pragma once

#include "platform/core/Tchar.h"

#include <memory>
#include <utility>
#include <vector>

class ArchiveWrapper;
class BandingBOMLineItem;
class BOMOptMgr;
class CMilledPart;
class CString;
class IBandingMaterial;
class IdenticalDiagramStack;
class OptimizationTarget;
class OptTargetBase;
struct ProjectContents;

namespace legacy
{
class CDimLumberAggregate;
class CLaborAggregate;
class CNMAggregate;
class CNonMilledPLI;
class CRoughLumberAggregate;
class CSGAggregate;
class CTopLevelLayout;

// Reads the pick lists an older locked project stores after its parts (the layout set) and turns
// them, once, into the project's bills, optimization targets and results with their diagrams.
// The old objects go when the read ends; nothing of them is written again. Without a manager
// (a project read only for its parts) the lists are read and dropped.
class LegacyLayoutSetReader
{
public:
    using BandingList = std::vector<std::shared_ptr<IBandingMaterial>>;

    using NumberedParts = std::vector<std::pair<int, CMilledPart*>>;

    // The milled parts come with the numbers the file stored for them, which the layouts name.
    LegacyLayoutSetReader(ProjectContents& contents, ArchiveWrapper& ar, const BandingList* bandings,
                          NumberedParts parts);
    ~LegacyLayoutSetReader();
    LegacyLayoutSetReader(const LegacyLayoutSetReader&) = delete;
    LegacyLayoutSetReader& operator=(const LegacyLayoutSetReader&) = delete;

    void Read(DWORD documentVersion);

    // The project's default banding of that exact name, else the first banding of the list of
    // that name (case aside), else none.
    std::shared_ptr<IBandingMaterial> FindLegacyBanding(const CString& name) const;

private:
    void ConvertRoughLumber();
    void ConvertDimLumber();
    void ConvertSheetGoods();
    void ConvertOtherItems();
    void ConvertLabor();
    template <class Aggregate, class Bill, class Row>
    void ConvertLayoutItems(const std::vector<std::unique_ptr<Aggregate>>& aggregates, Bill& bill);
    std::shared_ptr<IdenticalDiagramStack> ConvertTopLevelLayout(const OptimizationTarget& target,
                                                                 CTopLevelLayout& layout) const;
    std::shared_ptr<BandingBOMLineItem> ConvertBandingItem(const CNonMilledPLI& item) const;

    ProjectContents& m_contents;
    ArchiveWrapper& m_ar;
    const BandingList* m_bandings;
    NumberedParts m_parts;
    std::shared_ptr<BOMOptMgr> m_manager;
    std::vector<std::unique_ptr<CRoughLumberAggregate>> m_roughLumber;
    std::vector<std::unique_ptr<CDimLumberAggregate>> m_dimLumber;
    std::vector<std::unique_ptr<CSGAggregate>> m_sheetGoods;
    std::vector<std::unique_ptr<CNMAggregate>> m_otherItems;
    std::vector<std::unique_ptr<CLaborAggregate>> m_labor;
};

// Adds each part the target does not hold yet and marks the target optimized.
void AddItemPartsToTarget(const std::vector<CMilledPart*>& parts, OptTargetBase& target);
}
