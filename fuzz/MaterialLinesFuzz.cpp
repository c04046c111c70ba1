// Material hydration: price-list lines of any text, mapped to the materials fields in any order and
// with any import options, are collected and merged or declined; a declined import changes nothing.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "commands/CmdHistory.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportTextDecoding.h"
#include "import/MaterialsImportEngine.h"
#include "import/RawImportSource.h"
#include "materials/CMaterials.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <string>

namespace
{
// A mapping byte below 24 picks that column; 24 to 255 mark the field as taking its default
// instead.
constexpr std::uint8_t NotImportedColumn = 24;
// Lines past the 64th are dropped before the import, which bounds the work one input can cause.
constexpr size_t MaxLines = 64;

// The lines sit in the base's m_lines from construction on, so Read has nothing to fetch and just
// reports success.
class BytesSource : public RawImportSource
{
public:
    explicit BytesSource(std::vector<CString> lines) { m_lines = std::move(lines); }
    bool Read() override { return true; }
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return L"fuzz"; }
    CString GetRecentFormatName(const CString& name) const override { return name; }
    void SetRecentFormatName(const CString&) override {}
    CString GetDefaultDelimiter() const override { return L","; }
};

// Holds sizes only: a change inside an existing record leaves them equal, so the check on a
// declined import also looks at the dirty flag.
struct Counts
{
    size_t sheetGoods, dimLumber, roughLumber, otherItems, labor, banding, vendors, categories, sizes;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(MaterialsBase& database)
{
    // Filled by position, so this order must follow the members of Counts; two swapped sizes would
    // still compile.
    return {database.GetSheetGoodList().size(),   database.GetDimLumberList().size(),
            database.GetRoughLumberList().size(), database.GetNonMilledList().size(),
            database.GetLaborList().size(),       database.GetBandingList().size(),
            database.GetVendorList().size(),      database.GetCategoryList().size(),
            database.GetNominalSizeList().size()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    auto format = ImportFormatStorageSvc::NewMaterialsFormat(input.Bool() ? L"," : L";");
    ImportOptions options = format->GetOptions();
    options.headerRow = input.Bool();
    options.stripAfterAt = input.Bool();
    format->SetOptions(options);
    MaterialsImportOptions materials;
    // One bit per option: 0x21, for instance, gives method 1 and keepExistingData and leaves the
    // other flags off.
    const std::uint8_t bits = input.Byte();
    materials.method = bits & 1;
    materials.matchVendor = bits & 2;
    materials.matchBin = bits & 4;
    materials.deleteZeroInventory = bits & 8;
    materials.deleteZeroOffcuts = bits & 16;
    materials.keepExistingData = bits & 32;
    materials.onlyThisVendor = bits & 64;
    materials.keepNonZeroInventory = bits & 128;
    // The low two bits give mergeBehavior and the next two inventoryBehavior, each 0 to 3; 0x0E
    // gives 2 and 3. The upper four bits are ignored.
    const std::uint8_t behaviours = input.Byte();
    materials.mergeBehavior = behaviours & 3;
    materials.inventoryBehavior = (behaviours >> 2) & 3;
    materials.materialTypes = input.Byte() & 0x3F;
    materials.vendor = L"Acme";
    format->SetMaterialsOptions(materials);
    const bool confirm = input.Bool();
    for (const auto& [id, field] : format->GetFieldMap())
    {
        // One byte per field, in the map's own order. The column is set even when the default is
        // used: a byte of 30 turns the default on and stores column 6, so the stored column stays
        // within 0 to 23.
        const std::uint8_t column = input.Byte();
        field->SetUseDefault(column >= NotImportedColumn);
        field->SetColumn(column % NotImportedColumn);
    }
    const std::vector<std::uint8_t> rest = input.Rest();
    std::vector<CString> lines = SplitTextLines(DecodeImportText(std::string(rest.begin(), rest.end())));
    if (lines.size() > MaxLines)
        lines.resize(MaxLines);

    auto* database = new CMaterials(true);
    SetMaterialsDatabase(database);
    CreateCmdHistory(nullptr);
    {
        // Cleared just before the run, so a dirty flag seen afterwards comes from the import.
        database->SetDirty(false);
        const Counts before = CountsOf(*database);
        MaterialsImportEngineArgs args;
        args.source = std::make_shared<BytesSource>(lines);
        args.database = database;
        args.format = format;
        args.report = std::make_shared<MaterialsImportReportingTool>();
        args.report->SetLogFolder(FromUtf8(FuzzFolder().string()));
        // The answer is fixed by the input and ignores both texts, so the checks below know in
        // advance which outcome to expect.
        args.report->SetConfirmation([confirm](const CString&, const CString&) { return confirm; });
        MaterialsImportEngine engine(args);
        const int result = engine.Run();
        // Must agree both ways: a declined run may not report Imported, and a confirmed one has
        // to, even when no line was usable.
        if ((result == IImportEngine::Imported) != confirm)
            FuzzFail("the result does not say whether the merge was applied");
        if (!confirm && (CountsOf(*database) != before || database->IsDirty()))
            FuzzFail("a declined import changed the database");
        if (confirm && !database->IsDirty())
            FuzzFail("an applied merge left the database unmarked");
    }
    // The engine and its arguments, which hold the raw database pointer, have gone with the block
    // above before the database is withdrawn.
    SetMaterialsDatabase(nullptr);
    return 0;
}
