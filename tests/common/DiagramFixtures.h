/*
 * Builds small sheets, diagrams and stacks from inch values, and installs a table of preferences
 * for a test. MakeSheet gives the stock, its Spec goes to MakeDiagram, and the finished diagram to
 * MakeStack. The helpers at the end wrap a body in an identity mapper when storing and loading, so
 * that objects which refer to parts can be written to bytes and read back.
 */
#pragma once

#include "tests/common/PartFixtures.h"

#include "diagrams/Diagram.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockSpec.h"
#include "foundation/TrimmedSize.h"
#include "foundation/UserPrefsBase.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SheetGoodSizeCost.h"

#include <map>
#include <memory>

inline int Units(double inches)
{
    return CDimension::FromInches(inches).GetFixedValue();
}

// A sheet material with one stock row.
struct Sheet
{
    std::shared_ptr<CSheetGoodEx> material;
    std::shared_ptr<SheetGoodSizeCost> row;

    StockSpec Spec() const { return StockSpec(material, row, false); }
};

inline Sheet MakeSheet(double lengthInches, double widthInches, double lengthTrim = 0.0,
                       double widthTrim = 0.0, double kerf = 0.125, const wchar_t* name = L"Birch")
{
    Sheet sheet;
    sheet.material = std::make_shared<CSheetGoodEx>(CString(name));
    CSawSetupEx saw;
    saw.SetKerf(CDimension::FromInches(kerf));
    sheet.material->SetSawSetup(saw);
    sheet.row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    // MakeSheet takes length first but TrimmedSize takes width first: MakeSheet(97, 49) makes a
    // TrimmedSize of 49, 97, 0, 0 in inches.
    sheet.row->SetTrimmedSize(
        TrimmedSize(CDimension::FromInches(widthInches), CDimension::FromInches(lengthInches),
                    CDimension::FromInches(widthTrim), CDimension::FromInches(lengthTrim)));
    sheet.material->GetStockRows().push_back(sheet.row);
    return sheet;
}

// A diagram of the parts in one style, each given as (part, left, top, right, bottom) in inches.
struct Placed
{
    // Not owned: the test keeps the part alive while the drawn parts that got its pointer are in
    // use.
    CMilledPart* part;
    double left, top, right, bottom;
    // Handed on as it is; the corners are not turned, so give them as the part lies on the sheet.
    bool rotated = false;
};

inline DrawnPart::Vector DrawParts(const std::vector<Placed>& placed)
{
    DrawnPart::Vector parts;
    for (const Placed& p : placed)
        parts.push_back(std::make_shared<DrawnPart>(
            p.part, CRect(Units(p.left), Units(p.top), Units(p.right), Units(p.bottom)), p.rotated));
    return parts;
}

inline std::shared_ptr<Diagram> MakeDiagram(const StockSpec& stock,
                                            const std::map<int, std::vector<Placed>>& styles)
{
    auto geometries = std::make_shared<Diagram::Geometries>();
    Diagram::GeoStatsMap stats;
    int cuts = 1;
    for (const auto& [style, placed] : styles)
    {
        (*geometries)[style] = DrawParts(placed);
        // Styles get different numbers, in rising order of the style: the first gets 1, 10.0, 2,
        // 11.0 and the second 2, 20.0, 3, 21.0, so a mix-up shows.
        stats[style] = GeometryBasedStats(cuts, cuts * 10.0, cuts + 1, cuts * 10.0 + 1.0);
        ++cuts;
    }
    return std::make_shared<Diagram>(stock, geometries, stats);
}

inline std::shared_ptr<IdenticalDiagramStack> MakeStack(const std::shared_ptr<Diagram>& diagram, int count,
                                                        int style = Diagram::StdLayout)
{
    return std::make_shared<IdenticalDiagramStack>(diagram, count, PresentationState(), style);
}

// Preferences from a table; every id not in it answers false or 0, except where a test sets it.
class TablePrefs : public UserPrefsBase
{
public:
    bool IsFirstRun() override { return false; }
    // Every string id gets the same text, which SetString does not change; a test sets text
    // itself.
    const CString& GetString(int) override { return text; }
    // count comes first because operator[] would add an entry for an unknown id.
    bool GetBool(int id) override { return ints.count(id) ? ints[id] != 0 : false; }
    int GetInt(int id) override { return ints.count(id) ? ints[id] : 0; }
    double GetDouble(int) override { return 0.0; }
    void SetDouble(int, double) override {}
    void SetString(int, const CString&) override {}
    void SetBool(int id, bool value) override { ints[id] = value ? 1 : 0; }
    void SetInt(int id, int value) override { ints[id] = value; }
    // Any non-zero number counts as true: 5 becomes 0, and an id not in the table becomes 1.
    void Toggle(int id) override { ints[id] = !GetBool(id); }
    PrintSetupSettings& GetPrintSetup() override { return print; }
    void SetPrintSetup(const PrintSetupSettings&) override {}
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override { return false; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return false; }

    std::map<int, int> ints;
    CString text;
    PrintSetupSettings print;
    LabelSettings labels;
};

// Installs a preferences table for the life of a test.
class ScopedPrefs
{
public:
    ScopedPrefs() : m_prefs(new TablePrefs) { UserPrefsBase::SetInstance(m_prefs); }
    // Leaves no instance rather than bringing back an earlier one, so the end of an inner scope
    // would also take away the outer one's table; do not nest them.
    ~ScopedPrefs() { UserPrefsBase::SetInstance(nullptr); }
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    void Set(int id, int value) { m_prefs->ints[id] = value; }

private:
    TablePrefs* m_prefs;
};

#include "foundation/IdentityMapper.h"
#include "tests/common/FileNumbers.h"
#include "tests/common/MaterialsArchiveBytes.h"

// Bodies written and read through an identity mapper that knows the project's parts.
using MappedBody = std::function<void(ArchiveWrapper&, const std::shared_ptr<IdentityMapper>&)>;

inline std::vector<BYTE> StoreWithParts(const std::vector<CMilledPart*>& parts, const MappedBody& body)
{
    return StoreBytes([&](ArchiveWrapper& ar) {
        // The mapper is made before the body runs, so its numbers come first in the bytes.
        auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), ar);
        body(ar, mapper);
    });
}

inline void LoadWithParts(const std::vector<BYTE>& bytes, const std::vector<CMilledPart*>& parts,
                          const MappedBody& body)
{
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        // Mirrors StoreWithParts: the mapper takes its share of the bytes before the body does, so
        // bytes made by hand must start with Preamble().
        auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>(parts), ar);
        body(ar, mapper);
    });
}

// What a mapper writes before anything else: the file's numbers of the built-in objects.
inline Bytes Preamble()
{
    Bytes bytes;
    // With no parts and an empty body, only what the mapper itself writes is left.
    bytes.data = StoreWithParts({}, [](ArchiveWrapper&, const std::shared_ptr<IdentityMapper>&) {});
    return bytes;
}
