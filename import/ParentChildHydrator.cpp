/*
 * Turns one import line into a material and one stock row of it, for sheet goods, dimensioned
 * lumber and rough lumber alike. ResetRow supplies fresh candidates, ResolveMaterial and then
 * ResolveSize look for the database entries they correspond to, and field values are applied to
 * the candidates. RecordOutcome hands the candidates to the pending imports, along with the
 * existing objects they relate to. What differs between the kinds sits in the HydratorConfig that
 * each of the three Make functions builds.
 */
#include "import/ParentChildHydrator.h"

#include "foundation/CDimension.h"
#include "foundation/EnumTexts.h"
#include "foundation/FieldParsers.h"
#include "import/MaterialImportColumns.h"
#include "import/NominalThicknessResolution.h"
#include "import/ParsedFieldRecord.h"
#include "materials/CDimLumber.h"
#include "materials/CDimLumberPS.h"
#include "materials/CMaterialSizeCost.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CSheetGoodPS.h"
#include "materials/CVendor.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"

#include <algorithm>
#include <type_traits>

namespace
{
using namespace MaterialTargetField;

// Kerf and part padding are at most this long.
constexpr double MaxSawLengthInches = 10.0;
// The weights rank the criteria strictly. At most 12 single points can be earned, so a shared bin
// (64) outweighs all of them, and a shared vendor (128) outweighs a shared bin plus all of them
// (76).
constexpr int SameVendorScore = 128;
constexpr int SameBinScore = 64;

CString VendorName(const std::shared_ptr<CVendor>& vendor)
{
    return vendor ? vendor->GetName() : CString();
}

// A criterion that is not asked for counts as met. A missing vendor compares as an empty name, so
// two rows without a vendor have the same one.
template <class SC>
bool SameVendorAndBin(const SC& a, const SC& b, bool matchVendor, bool matchBin)
{
    if (matchVendor && VendorName(a.GetVendor()).CompareNoCase(VendorName(b.GetVendor())) != 0)
        return false;
    return !matchBin || a.GetBin().CompareNoCase(b.GetBin()) == 0;
}

// A row without a pricing scheme counts as unit code 0, which lets CommonSimilarity compare such
// rows without a null check.
template <class Scheme>
int UnitCodeOf(const Scheme* scheme)
{
    return scheme ? scheme->GetUnitCode() : 0;
}

// Ranks rows that already passed the identity match. A sheet-good row with the same vendor,
// another bin and all 11 single points equal scores 139; one with another vendor, the same bin and
// those 11 points scores 75, so the first is preferred.
template <class SC>
int CommonSimilarity(const SC& a, const SC& b)
{
    int score = 0;
    if (VendorName(a.GetVendor()).CompareNoCase(VendorName(b.GetVendor())) == 0)
        score += SameVendorScore;
    if (a.GetBin().CompareNoCase(b.GetBin()) == 0)
        score += SameBinScore;
    const auto same = [&](bool equal) { score += equal ? 1 : 0; };
    same(a.GetInventory() == b.GetInventory());
    same(a.CanBuyMore() == b.CanBuyMore());
    same(UnitCodeOf(a.GetPricingScheme()) == UnitCodeOf(b.GetPricingScheme()));
    same(a.GetUnitCost() == b.GetUnitCost());
    same(a.GetMarkup() == b.GetMarkup());
    same(a.IsTaxable1() == b.IsTaxable1());
    same(a.IsTaxable2() == b.IsTaxable2());
    same(a.GetSpecialNotes().CompareNoCase(b.GetSpecialNotes()) == 0);
    // Rough lumber is compared by yield; the offcut flag and the trims are compared for the other
    // two kinds only.
    if constexpr (std::is_same_v<SC, IRLSC>)
        same(a.GetYield() == b.GetYield());
    else
    {
        same(a.IsOffcut() == b.IsOffcut());
        same(a.GetTrimmedSize().GetTrimA() == b.GetTrimmedSize().GetTrimA());
        same(a.GetTrimmedSize().GetTrimB() == b.GetTrimmedSize().GetTrimB());
        if constexpr (std::is_same_v<SC, IDLSC>)
            same(a.GetNominalWidth() == b.GetNominalWidth());
    }
    return score;
}

bool ReadSawLength(const CParseField& field, CDimension& length)
{
    return MaterialImportColumns::ReadLength(field, true, MaxSawLengthInches, length);
}

// Appends ids and handlers in step, since the caller pairs them by index. It takes the address of
// the shared pointer, not the material, because ResetRow puts a new material there for each row
// and the handlers must reach the current one. That pointer therefore has to outlive the handlers.
template <class M>
void AddSawSetupHandlers(std::vector<std::function<bool(const CParseField&)>>& handlers,
                         std::vector<int>& ids, const std::shared_ptr<M>* material)
{
    // Changes a copy of the setup and stores it only on success, so a rejected value leaves the
    // material as it was. The handlers capture this lambda by value because they outlive this
    // function.
    const auto edit = [material](auto change) {
        CSawSetupEx setup = (*material)->GetSawSetup();
        if (!change(setup))
            return false;
        (*material)->SetSawSetup(setup);
        return true;
    };
    ids.push_back(Kerf);
    handlers.push_back([edit](const CParseField& field) {
        return edit([&](CSawSetupEx& setup) {
            CDimension kerf;
            if (!ReadSawLength(field, kerf))
                return false;
            setup.SetKerf(kerf);
            return true;
        });
    });
    ids.push_back(PartPadding);
    handlers.push_back([edit](const CParseField& field) {
        return edit([&](CSawSetupEx& setup) {
            CDimension padding;
            if (!ReadSawLength(field, padding))
                return false;
            setup.SetPadding(padding);
            return true;
        });
    });
    ids.push_back(FirstCutDirection);
    handlers.push_back([edit](const CParseField& field) {
        return edit([&](CSawSetupEx& setup) {
            CString text = field.m_text;
            int direction = 0;
            // Blank text sets direction 0; only text that is present but not recognised fails. The
            // layout style below follows the same rule.
            if (!text.Trim().IsEmpty() && !FirstCutFromText(text, direction))
                return false;
            setup.SetFirstCutDirection(direction);
            return true;
        });
    });
    ids.push_back(LayoutStyle);
    handlers.push_back([edit](const CParseField& field) {
        return edit([&](CSawSetupEx& setup) {
            CString text = field.m_text;
            int style = 0;
            if (!text.Trim().IsEmpty() && !LayoutStyleFromText(text, style))
                return false;
            setup.SetGeometryStyle(style);
            return true;
        });
    });
}

// Unlimited stock is not zero inventory, whatever number the row holds.
template <class SC>
bool IsZeroInventory(const SC& row)
{
    return !row.IsUnlimited() && row.GetInventory() == 0;
}
} // namespace

template <class M, class SC>
ParentChildHydrator<M, SC>::ParentChildHydrator(const MaterialsImportOptions& options,
                                                const ImportFieldMap& formatFields, MaterialsBase& database,
                                                PendingImports<M, SC>& pending, HydratorConfig<M, SC> config)
    : MaterialHydratorBase(options, formatFields, database), m_pending(pending), m_config(std::move(config))
{
    // Reads the kind from m_config because the config parameter has been moved from by now.
    m_columns = MaterialImportFields::ColumnsOf(m_config.kind);
    std::sort(m_columns.begin(), m_columns.end());
}

template <class M, class SC>
void ParentChildHydrator<M, SC>::RegisterFields()
{
    m_fields = MaterialImportFields::BuildKindFields(m_config.kind, m_options, true);
}

// Sheet goods get grain and saw setup handlers, dimensioned lumber gets saw setup handlers only,
// and rough lumber gets none.
template <class M, class SC>
void ParentChildHydrator<M, SC>::RegisterMaterialFieldHandlers()
{
    std::vector<std::function<bool(const CParseField&)>> handlers;
    std::vector<int> ids;
    if constexpr (std::is_same_v<M, CSheetGoodEx>)
    {
        // Builds a handler for one grain flag from its setter. The handler looks up
        // m_candidateMaterial when it runs, so it follows the replacement made by ResetRow, and it
        // writes the changed copy back because the other flags must be kept.
        const auto grain = [this](void (GrainInfo::*set)(bool)) {
            return [this, set](const CParseField& field) {
                GrainInfo info = m_candidateMaterial->GetGrainInfo();
                (info.*set)(ParseFieldValue::AsBool(field));
                m_candidateMaterial->SetGrainInfo(info);
                return true;
            };
        };
        ids.push_back(HasGrain);
        handlers.push_back(grain(&GrainInfo::SetHasGrain));
        ids.push_back(ForceRotation);
        handlers.push_back(grain(&GrainInfo::SetForceRotation));
        ids.push_back(DrawLongerHorizontal);
        handlers.push_back(grain(&GrainInfo::SetLongerDimensionHorizontal));
    }
    if constexpr (!std::is_same_v<M, CRoughLumber>)
        AddSawSetupHandlers(handlers, ids, &m_candidateMaterial);
    for (size_t i = 0; i < ids.size(); ++i)
        m_materialFieldHandlers.push_back({ids[i], handlers[i]});
}

// Creates new objects instead of clearing the old ones, which RecordOutcome may have handed to
// m_pending. Dropping the two matches keeps a row from being recorded against the material or size
// found for the row before.
template <class M, class SC>
void ParentChildHydrator<M, SC>::ResetRow()
{
    m_candidateMaterial = m_config.newMaterial();
    m_candidateRow = m_config.newSize();
    m_existingMaterial.reset();
    m_matchedRow.reset();
}

// A kind without a check of its own passes, as sheet goods do. For lumber the check also writes
// the resolved thickness into m_values, so it has to run before anything reads that field.
template <class M, class SC>
bool ParentChildHydrator<M, SC>::ValidateRow()
{
    return !m_config.validateRow || m_config.validateRow(*this, m_values);
}

// Adds the line's amount to what the candidate row already holds: 5 on hand and 3 imported give 8.
// For an updated size this needs ResolveSize to have copied the matched row's values first.
// Unlimited stock stays unlimited, and the line's text is then not even read.
template <class M, class SC>
bool ParentChildHydrator<M, SC>::AddToInventory()
{
    if (m_candidateRow->IsUnlimited())
        return true;
    double amount = 0;
    switch (MaterialImportColumns::ReadInventory(Value(Inventory).m_text, !std::is_same_v<SC, IRLSC>, amount))
    {
    case MaterialImportColumns::InventoryText::Unlimited:
        m_candidateRow->SetUnlimited();
        return true;
    case MaterialImportColumns::InventoryText::Amount:
    {
        // The cap is applied before the conversion to unsigned, which drops any fraction for sheet
        // goods and dimensioned lumber. Rough lumber passes the total on unconverted.
        const double total = std::min(static_cast<double>(m_candidateRow->GetInventory()) + amount,
                                      CMaterialSizeCost::MaxInventory);
        if constexpr (std::is_same_v<SC, IRLSC>)
            m_candidateRow->SetInventory(total);
        else
            m_candidateRow->SetInventory(static_cast<unsigned>(total));
        return true;
    }
    default:
        return false;
    }
}

template <class M, class SC>
bool ParentChildHydrator<M, SC>::ApplyColumnField(int id)
{
    // Inventory is the one column that may add to the row's value; the others go through the
    // kind's setter.
    if (id == Inventory && AddsToInventory())
        return AddToInventory();
    return m_config.setField(*m_candidateRow, id, Value(id), m_database);
}

// Must run before ResolveSize, which searches the rows of the material found here, and before the
// material field handlers, whose changes AssignFrom would otherwise overwrite. A blank name is
// recorded as a field error and fails the row.
template <class M, class SC>
bool ParentChildHydrator<M, SC>::ResolveMaterial()
{
    const CString name = TrimmedText(MaterialName);
    if (name.IsEmpty())
    {
        RecordFieldError(MaterialName);
        return false;
    }
    m_existingMaterial = m_config.findMaterial(name);
    if (m_existingMaterial)
    {
        m_materialStatus = Existing;
        // Material-level values the line leaves alone keep the database's.
        m_candidateMaterial->AssignFrom(*m_existingMaterial);
    }
    else
    {
        m_materialStatus = New;
        m_candidateMaterial->SetName(name);
    }
    return true;
}

// The key fields come first because the identity match compares them on the candidate. Finding no
// match is not a failure: the size stays New and the result is still true.
template <class M, class SC>
bool ParentChildHydrator<M, SC>::ResolveSize()
{
    if (!ApplyKeyFields())
        return false;
    m_sizeStatus = New;
    if (!m_existingMaterial)
        return true;
    const bool matchVendor = MatchesVendorOption();
    const bool matchBin = MatchesBinOption();
    std::shared_ptr<SC> best;
    // Starts below the lowest possible score of 0, so a row that matches by identity but shares
    // nothing else can still be chosen.
    int bestScore = -1;
    // The first of the best-scoring rows in the material's order is the one updated.
    for (const auto& row : m_existingMaterial->GetStockRows())
    {
        if (!row || !m_config.identityMatch(*m_candidateRow, *row, matchVendor, matchBin))
            continue;
        const int score = m_config.similarity(*m_candidateRow, *row);
        if (score > bestScore)
        {
            best = row;
            bestScore = score;
        }
    }
    if (!best)
        return true;
    m_matchedRow = best;
    // Copies the stored values after the scoring, which needs the candidate's own. Columns applied
    // from here on override them, and the others keep the database's values.
    m_candidateRow->AssignValues(*best);
    m_sizeStatus = Existing;
    return true;
}

// Reads vendor, inventory and offcut flag from the candidate row, so the line's columns must have
// been applied to it by now.
template <class M, class SC>
int ParentChildHydrator<M, SC>::ComputeOutcome()
{
    return OutcomeFor(VendorName(m_candidateRow->GetVendor()), IsZeroInventory(*m_candidateRow),
                      m_candidateRow->IsOffcut(), true);
}

// An update or removal passes m_matchedRow to say which stored row is meant, and a new material
// has no existing one to pass. Outcomes not listed here leave m_pending unchanged.
template <class M, class SC>
void ParentChildHydrator<M, SC>::RecordOutcome(int outcome)
{
    switch (outcome)
    {
    case MaterialOutcome::NewMaterial:
        m_pending.RecordNewMaterial(m_candidateMaterial, m_candidateRow);
        break;
    case MaterialOutcome::NewSize:
        m_pending.RecordNewRow(m_existingMaterial, m_candidateMaterial, m_candidateRow);
        break;
    case MaterialOutcome::UpdatedSize:
        m_pending.RecordRowUpdate(m_existingMaterial, m_candidateMaterial, m_matchedRow, m_candidateRow);
        break;
    case MaterialOutcome::ZeroInventoryDeleted:
        m_pending.RecordRowRemoval(m_existingMaterial, m_candidateMaterial, m_matchedRow);
        break;
    default:
        break;
    }
}

// The member templates are defined in this source file, so other source files can link only
// against the pairs instantiated here. A further kind needs its own line.
template class ParentChildHydrator<CSheetGoodEx, ISGSC>;
template class ParentChildHydrator<CDimLumber, IDLSC>;
template class ParentChildHydrator<CRoughLumber, IRLSC>;

namespace
{
// Returns the first material whose name matches regardless of case, or null, which ResolveMaterial
// takes as a new material. The list is captured by reference, so it must outlive the config, and
// materials added to it later are found too.
template <class M>
std::function<std::shared_ptr<M>(const CString&)> FinderIn(std::vector<std::shared_ptr<M>>& list)
{
    return [&list](const CString& name) -> std::shared_ptr<M> {
        for (const auto& material : list)
            if (material && material->GetName().CompareNoCase(name) == 0)
                return material;
        return nullptr;
    };
}

// Passes the field that ResolveNominalThickness blames on to the hydrator, so the error is
// recorded against the column that caused it.
bool ResolveThickness(MaterialHydratorBase& hydrator, std::map<int, CParseField>& values)
{
    int failed = 0;
    if (ResolveNominalThickness(hydrator.Database().GetNominalSizeList(), values, failed))
        return true;
    hydrator.RecordFieldError(failed);
    return false;
}
} // namespace

HydratorConfig<CSheetGoodEx, ISGSC> MakeSheetGoodConfig(MaterialsBase& database)
{
    HydratorConfig<CSheetGoodEx, ISGSC> config;
    config.kind = MaterialImportKind::SheetGood;
    config.newSize = [] { return std::make_shared<SheetGoodSizeCost>(); };
    config.newMaterial = [] { return std::make_shared<CSheetGoodEx>(); };
    config.findMaterial = FinderIn(database.GetSheetGoodList());
    // Length and width are compared in their own places, so a 96 by 48 row does not match a 48 by
    // 96 one.
    config.identityMatch = [](const ISGSC& a, const ISGSC& b, bool vendor, bool bin) {
        return a.GetThickness() == b.GetThickness() && a.GetLength() == b.GetLength() &&
               a.GetWidth() == b.GetWidth() && SameVendorAndBin(a, b, vendor, bin);
    };
    config.similarity = [](const ISGSC& a, const ISGSC& b) { return CommonSimilarity(a, b); };
    config.setField = MaterialImportColumns::SetSheetGoodRowField;
    return config;
}

HydratorConfig<CDimLumber, IDLSC> MakeDimLumberConfig(MaterialsBase& database)
{
    HydratorConfig<CDimLumber, IDLSC> config;
    config.kind = MaterialImportKind::DimLumber;
    config.newSize = [] { return std::make_shared<DimLumberSizeCost>(); };
    config.newMaterial = [] { return std::make_shared<CDimLumber>(); };
    config.findMaterial = FinderIn(database.GetDimLumberList());
    // Identity rests on the nominal size together with width and length; nominal width only adds
    // to the similarity score.
    config.identityMatch = [](const IDLSC& a, const IDLSC& b, bool vendor, bool bin) {
        return a.GetNominalSize() == b.GetNominalSize() && a.GetWidth() == b.GetWidth() &&
               a.GetLength() == b.GetLength() && SameVendorAndBin(a, b, vendor, bin);
    };
    config.similarity = [](const IDLSC& a, const IDLSC& b) { return CommonSimilarity(a, b); };
    config.setField = MaterialImportColumns::SetDimLumberRowField;
    config.validateRow = ResolveThickness;
    return config;
}

HydratorConfig<CRoughLumber, IRLSC> MakeRoughLumberConfig(MaterialsBase& database)
{
    HydratorConfig<CRoughLumber, IRLSC> config;
    config.kind = MaterialImportKind::RoughLumber;
    config.newSize = [] { return std::make_shared<RoughLumberSizeCost>(); };
    config.newMaterial = [] { return std::make_shared<CRoughLumber>(); };
    config.findMaterial = FinderIn(database.GetRoughLumberList());
    // Length and width play no part for rough lumber. With vendor and bin matching both off, each
    // row of the same nominal size qualifies and the similarity score alone picks one.
    config.identityMatch = [](const IRLSC& a, const IRLSC& b, bool vendor, bool bin) {
        return a.GetNominalSize() == b.GetNominalSize() && SameVendorAndBin(a, b, vendor, bin);
    };
    config.similarity = [](const IRLSC& a, const IRLSC& b) { return CommonSimilarity(a, b); };
    config.setField = MaterialImportColumns::SetRoughLumberRowField;
    config.validateRow = ResolveThickness;
    return config;
}
