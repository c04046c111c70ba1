/*
 * Builds the field maps of a raw-materials import, either for one material kind or as the union
 * over the kinds for a new format. BuildKindFields starts from the grid columns of ColumnsOf,
 * gives each a caption, a kind mask and the role RoleFor picks, then lets AddFixedField add the
 * material-level fields. BuildDefaultFormatFields repeats that per kind and folds the results
 * together through Merge, where masks add up and the later field's caption, role and enabled state
 * win. The id lists, the caption table and the branches of AddFixedField have to agree on the same
 * ids.
 */
#include "import/MaterialImportFields.h"

#include "foundation/ResourceText.h"
#include "import/MaterialsImportFormat.h"

#include <utility>

namespace
{
using namespace MaterialTargetField;

// Caption of ActualThickness where it is a material-level field, as for dimensioned and rough
// lumber; the sheet-good size column takes 4517 from HeaderTextOf instead.
constexpr int FixedThicknessHeader = 4503;

// Gives the resource id of a field's caption, or 0 for an id it does not know. HasGrain to
// LayoutStyle (39 to 45) are computed instead of listed: Kerf, 42, gives 467 + 3 = 470.
// Renumbering those fields or their texts separately would silently shift the captions.
int HeaderTextOf(int id)
{
    switch (id)
    {
    case MaterialType:
        return 4188;
    case MaterialName:
        return 4187;
    case ActualThickness:
        return 4517;
    // Two different fields with one caption: NominalThickness is added at material level,
    // NominalSize is a lumber size column.
    case NominalThickness:
    case NominalSize:
        return 474;
    case NominalDisplay:
        return 475;
    case Width:
        return 4472;
    case NominalWidth:
        return 4477;
    case Length:
        return 4520;
    case UnitCost:
        return 4522;
    case Inventory:
        return 476;
    case Vendor:
        return 4456;
    case Category:
        return 4554;
    case Units:
        return 4523;
    case Bin:
        return 4453;
    case Yield:
        return 4509;
    case CanBuyMore:
        return 4518;
    case OffCut:
        return 4521;
    case LeftRightTrim:
        return 5124;
    case TopBottomTrim:
        return 5125;
    case Markup:
        return 5129;
    case Tax1:
        return 4454;
    case Tax2:
        return 4455;
    case BandingCode:
        return 479;
    case ThicknessDecrease:
        return 4498;
    case Overhang:
        return 4497;
    case BandingHeight:
        return 477;
    case BandingThickness:
        return 478;
    case Roll:
        return 135;
    case Notes:
        return 4189;
    default:
        break;
    }
    // The grain and saw-setup fields have consecutive headers.
    if (id >= HasGrain && id <= LayoutStyle)
        return 467 + (id - HasGrain);
    return 0;
}

// The three milled kinds share one bit, so a mask cannot tell sheet goods from lumber. Unknown
// falls through to Milled as well.
int KindMaskOf(MaterialImportKind kind)
{
    switch (kind)
    {
    case MaterialImportKind::Banding:
        return MaterialFieldKind::Banding;
    case MaterialImportKind::Labor:
        return MaterialFieldKind::Labor;
    case MaterialImportKind::OtherItem:
        return MaterialFieldKind::OtherItems;
    default:
        return MaterialFieldKind::Milled;
    }
}

// Puts a field under its id. If the id is taken, a new object joins both masks and keeps the rest
// of the incoming field: UnitCost from banding (0x2) and then labor (0x4) ends with 0x6. The
// incoming object may be shared with another map, so it is replaced, not modified.
void Merge(ImportFieldMap& fields, std::shared_ptr<ImportFieldMetaData> field)
{
    // Indexing creates an empty slot for a new id, so a null pointer here means the id has not
    // been seen yet.
    auto& slot = fields[field->GetId()];
    if (slot)
        field = std::make_shared<ImportFieldMetaData>(field->GetId(), true, field->GetCaption(),
                                                      field->GetKindMask() | slot->GetKindMask(),
                                                      field->IsEnabled(), field->GetAuxiliary());
    slot = std::move(field);
}

// Mask, role and caption follow from the id alone, not from the kind being built. An id no branch
// handles is dropped silently, so a new entry in MaterialLevelIdsOf may need a branch here too.
void AddFixedField(ImportFieldMap& fields, int id)
{
    int mask = MaterialFieldKind::Milled;
    int role = MaterialFieldRole::MaterialLevel;
    int header = HeaderTextOf(id);
    if (id == MaterialType || id == MaterialName)
    {
        // Type and name apply to every kind, so the mask is 0xF even while the map of a single
        // kind is being built.
        mask = MaterialFieldKind::Milled | MaterialFieldKind::Banding | MaterialFieldKind::Labor |
               MaterialFieldKind::OtherItems;
        role = MaterialFieldRole::Identity;
    }
    else if (id == ActualThickness || id == NominalThickness || id == NominalDisplay)
    {
        // Thickness as a property of the lumber material. Sheet goods do not come through here for
        // ActualThickness; theirs is a size key from ColumnsOf.
        role = MaterialFieldRole::NominalThickness;
        if (id == ActualThickness)
            header = FixedThicknessHeader;
    }
    else if (id == Category)
        mask = MaterialFieldKind::OtherItems;
    else if (id < HasGrain || id > LayoutStyle)
        return;
    Merge(fields, std::make_shared<ImportFieldMetaData>(id, true, GetResourceText(header), mask, true, role));
}

// No id here also appears in ColumnsOf for the same kind. These fields are added second, so a
// duplicate would replace the column's role in Merge: MaterialName listed for labor would turn
// from a size key into an identity field.
const std::vector<int>& MaterialLevelIdsOf(MaterialImportKind kind)
{
    static const std::vector<int> sheet = {MaterialType,  MaterialName,         HasGrain,
                                           ForceRotation, DrawLongerHorizontal, Kerf,
                                           PartPadding,   FirstCutDirection,    LayoutStyle};
    static const std::vector<int> dim = {MaterialType,     MaterialName,      Kerf,
                                         PartPadding,      FirstCutDirection, LayoutStyle,
                                         NominalThickness, NominalDisplay,    ActualThickness};
    static const std::vector<int> rough = {MaterialType, MaterialName, NominalThickness, NominalDisplay,
                                           ActualThickness};
    static const std::vector<int> other = {MaterialType, Category};
    static const std::vector<int> typeOnly = {MaterialType};
    switch (kind)
    {
    case MaterialImportKind::SheetGood:
        return sheet;
    case MaterialImportKind::DimLumber:
        return dim;
    case MaterialImportKind::RoughLumber:
        return rough;
    case MaterialImportKind::OtherItem:
        return other;
    default:
        return typeOnly;
    }
}
} // namespace

// The lists are function-local statics, so the returned reference stays valid for the rest of the
// run. Each id listed needs a caption in HeaderTextOf, and an unlisted kind gets an empty list.
const std::vector<int>& MaterialImportFields::ColumnsOf(MaterialImportKind kind)
{
    static const std::vector<int> dim = {NominalSize, Width,  Length,        UnitCost,      Units,  Inventory,
                                         CanBuyMore,  OffCut, LeftRightTrim, TopBottomTrim, Vendor, Bin,
                                         Markup,      Tax1,   Tax2,          Notes};
    static const std::vector<int> rough = {NominalSize, UnitCost, Units, Yield,  Inventory, CanBuyMore,
                                           Vendor,      Notes,    Bin,   Markup, Tax1,      Tax2};
    static const std::vector<int> sheet = {
        ActualThickness, Width,         Length, UnitCost, Units, Inventory, CanBuyMore, OffCut,
        LeftRightTrim,   TopBottomTrim, Vendor, Notes,    Bin,   Markup,    Tax1,       Tax2};
    static const std::vector<int> other = {MaterialName, UnitCost, Units, Vendor, Notes,
                                           Bin,          Markup,   Tax1,  Tax2};
    static const std::vector<int> labor = {MaterialName, UnitCost, Markup, Tax1, Tax2, Notes};
    static const std::vector<int> banding = {MaterialName,
                                             BandingCode,
                                             Units,
                                             UnitCost,
                                             ThicknessDecrease,
                                             Overhang,
                                             BandingHeight,
                                             BandingThickness,
                                             Vendor,
                                             Bin,
                                             Markup,
                                             Tax1,
                                             Tax2,
                                             Roll,
                                             Notes};
    static const std::vector<int> none;
    switch (kind)
    {
    case MaterialImportKind::DimLumber:
        return dim;
    case MaterialImportKind::RoughLumber:
        return rough;
    case MaterialImportKind::SheetGood:
        return sheet;
    case MaterialImportKind::OtherItem:
        return other;
    case MaterialImportKind::Labor:
        return labor;
    case MaterialImportKind::Banding:
        return banding;
    default:
        return none;
    }
}

// Type, name and dimensions are size keys under any options; only vendor and bin depend on them,
// and whatever is not named here is a plain value.
int MaterialImportFields::RoleFor(int id, const MaterialsImportOptions& options)
{
    const bool replace = options.method == MaterialsImportOptions::Replace;
    switch (id)
    {
    case MaterialType:
    case MaterialName:
    case ActualThickness:
    case NominalSize:
    case Width:
    case Length:
        return MaterialFieldRole::SizeKey;
    case Vendor:
        // Each method has its own switch: a Replace looks only at onlyThisVendor and a Merge only
        // at matchVendor, so matchVendor left on from a Merge has no effect on a Replace.
        return (replace ? options.onlyThisVendor : options.matchVendor) ? MaterialFieldRole::SizeKey
                                                                        : MaterialFieldRole::SizeValue;
    case Bin:
        return !replace && options.matchBin ? MaterialFieldRole::SizeKey : MaterialFieldRole::SizeValue;
    default:
        return MaterialFieldRole::SizeValue;
    }
}

// The options matter only for the roles of vendor and bin, and forHydrator only for those same two
// fields of the simple kinds.
ImportFieldMap MaterialImportFields::BuildKindFields(MaterialImportKind kind,
                                                     const MaterialsImportOptions& options, bool forHydrator)
{
    ImportFieldMap fields;
    const int mask = KindMaskOf(kind);
    for (int id : ColumnsOf(kind))
        Merge(fields, std::make_shared<ImportFieldMetaData>(id, true, GetResourceText(HeaderTextOf(id)), mask,
                                                            true, RoleFor(id, options)));
    // NominalSize stays in the lumber maps but disabled, while the thickness fields added below
    // are enabled. The lookup throws when the id is missing, so both lumber lists must keep it.
    if (kind == MaterialImportKind::DimLumber || kind == MaterialImportKind::RoughLumber)
        fields.at(NominalSize)->SetEnabled(false);
    for (int id : MaterialLevelIdsOf(kind))
        AddFixedField(fields, id);
    const bool simple = kind == MaterialImportKind::OtherItem || kind == MaterialImportKind::Labor ||
                        kind == MaterialImportKind::Banding;
    // Takes back a key role that RoleFor may have given. Labor has neither vendor nor bin, so each
    // is looked up before it is changed.
    if (forHydrator && simple)
        for (int id : {Vendor, Bin})
            if (const auto found = fields.find(id); found != fields.end())
                found->second->SetAuxiliary(MaterialFieldRole::SizeValue);
    return fields;
}

ImportFieldMap MaterialImportFields::BuildDefaultFormatFields()
{
    ImportFieldMap fields;
    // Default options mean a Merge without vendor or bin matching, so both fields start as plain
    // values.
    const MaterialsImportOptions defaults;
    // The order settles the fields that kinds share, because the last one wins. ActualThickness
    // arrives from dimensioned lumber, then from sheet goods as a size key captioned 4517, and
    // last from rough lumber, so it ends with the NominalThickness role and caption 4503.
    // MaterialName ends as Identity because the milled kinds come after the simple ones.
    for (MaterialImportKind kind :
         {MaterialImportKind::Banding, MaterialImportKind::Labor, MaterialImportKind::OtherItem,
          MaterialImportKind::DimLumber, MaterialImportKind::SheetGood, MaterialImportKind::RoughLumber})
        for (auto& [id, field] : BuildKindFields(kind, defaults, false))
            Merge(fields, field);
    return fields;
}
