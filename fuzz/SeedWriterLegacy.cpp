// The seeds of the older files that no writer of today makes: project settings, projects,
// databases and the layouts of locked projects.
#include "SeedWriter.h"

#include "FuzzLineItem.h"
#include "Vaultkeep/CheckoutDescriptor.h"
#include "commands/CmdHistory.h"
#include "diagrams/GeometryBasedStats.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/SpawningDiagramCmdBase.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/CDimension.h"
#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "foundation/TrimmedSize.h"
#include "grids/GridStateFile.h"
#include "import/CClipboardParser.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"
#include "import/PartsTargetFields.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/NMCategory.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SimpleBanding.h"
#include "optimize/OptimizationOptions.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/concurrency/event.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/TextEncoding.h"
#include "project/CComponent.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/PanelGlueupPart.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/DimLumberBOM.h"
#include "reports/IOptimizedMaterialBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RoughLumberBOM.h"
#include "reports/SheetGoodsBOM.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/BandingBodyBytes.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/LegacyDatabaseWriter.h"
#include "tests/common/LegacyLayoutFiles.h"
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace seeds
{
// The project settings bodies of older project files, which no writer of today makes: each version
// with its own fields, attached and detached, over sheet goods by name and the names of the defaults.
void LegacySettingsSeeds()
{
    // Six versions, each attached and detached, make 12 seeds. The body does not depend on the
    // detached flag, which only sets the byte in front.
    for (int version = 2; version <= 7; ++version)
        for (bool detached : {false, true})
        {
            // The body carries no field names, so the order of the conditions below is the order
            // of the fields in the file. Version 5, for example, gets the common part, two names,
            // three zeros, one more zero, a 1 and a final 0, while version 6 goes from the two
            // names straight to the 1.
            const std::string body = Stored([&](CArchive& ar) {
                RealArchive w(ar);
                // The version comes first, since a reader needs it to know which of the later
                // fields to expect.
                w.WriteInt(version).WriteUnsigned(0).WriteUnsigned(3).WriteString(L"Birch");
                w.WriteUnsigned(3)
                    .WriteString(L"Not Specified")
                    .WriteString(L"Kitchen")
                    .WriteString(L"Notes");
                // Version 2 has none of this and goes from the common part straight to the closing
                // value.
                if (version >= 3)
                {
                    w.WriteString(L"Oak Edge").WriteString(L"");
                    // Present in versions 3 to 5 only.
                    if (version < 6)
                        w.WriteUnsigned(0).WriteUnsigned(0).WriteUnsigned(0);
                    // Versions 4 and 5 have one value more, directly behind the three above.
                    if (version == 4 || version == 5)
                        w.WriteUnsigned(0);
                }
                // Versions 5 and 6 only, so version 5 is the one that has both this and the zeros
                // before it.
                if (version == 5 || version == 6)
                    w.WriteUnsigned(1);
                // Up to version 6 the body ends in a plain integer. Version 7 ends in an options
                // block instead, written by today's Serialize with default options, so this seed
                // changes whenever that writer does.
                if (version < 7)
                    w.WriteInt(0);
                else
                    OptimizationOptions().Serialize(w);
            });
            // Gives names such as v4 and v4-detached, with 0 or 1 as the first byte of the
            // content.
            Seed("legacy_settings", "v" + std::to_string(version) + (detached ? "-detached" : ""),
                 std::string(1, static_cast<char>(detached ? 1 : 0)) + body);
        }
}

// Older project files, option blocks and databases, written byte by byte from their stored layouts.
void LegacySeeds()
{
    using namespace legacy_files;
    // Copies by iterator range, so zero bytes inside the file are kept.
    const auto text = [](const archive_bytes::Bytes& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    // One row for each seed. The versions of the file, its settings and its options are separate
    // numbers that do not move in step: file version 6 goes with settings 5 and options 2, and
    // version 7 with settings 6 and still options 2.
    struct Form
    {
        const char* name;
        uint32_t version;
        int settingsVersion;
        int optionsVersion;
        uint32_t schema;
    };
    // The last two rows differ in the schema alone, so they show the same version 7 project in
    // both list forms.
    for (const Form& f : {Form{"v4", 4, 3, 0, NewestSchema}, Form{"v5", 5, 4, 1, NewestSchema},
                          Form{"v6", 6, 5, 2, NewestSchema}, Form{"v7", 7, 6, 2, NewestSchema},
                          Form{"v7-object-lists", 7, 6, 2, ObjectListSchema}})
    {
        // Everything not set below keeps the default content of the helper, so the seeds differ
        // only in versions and schema.
        Project p;
        p.version = f.version;
        p.settingsVersion = f.settingsVersion;
        p.options.version = f.optionsVersion;
        p.schema = f.schema;
        Seed("legacy_project", f.name, text(File(p)));
        // New in every round, because each options block is a file of its own and must not build
        // on class tags given out for an earlier one.
        ClassTags tags;
        // Uses the options of the project just written, so both targets get a seed with the same
        // options version.
        Seed("legacy_options", f.name, text(OptionsBlock(p.options, tags)));
    }
    // The database seeds: one in the schema form, then versions 1 and 2 without and with stock
    // lists.
    Seed("legacy_materials", "schema-form", text(SchemaFormFile()));
    Seed("legacy_materials", "v1", text(VersionFormFile(1)));
    Seed("legacy_materials", "v2", text(VersionFormFile(2)));
    Seed("legacy_materials", "v1-stock", text(VersionFormFile(1, 0, StockLists())));
    Seed("legacy_materials", "v2-stock", text(VersionFormFile(2, 0, StockLists())));
}

// Locked older projects with their pick lists and layouts, written byte by byte from their stored
// layouts: every version, the object-list schema, older layout bodies and a stored banding bill.
void LegacyLayoutSeeds()
{
    using namespace legacy_layout_files;
    const auto text = [](const archive_bytes::Bytes& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    // One locked project for each file version from 4 to 7, all built from the same kitchen.
    for (uint32_t version : {4u, 5u, 6u, 7u})
        Seed("legacy_layouts", "v" + std::to_string(version), text(LockedFile(KitchenProject(version))));
    // Version 7 again with only the schema changed, to be set beside the plain v7 seed.
    Seed("legacy_layouts", "v7-object-lists",
         text(LockedFile(KitchenProject(7, legacy_files::ObjectListSchema))));
    // Older layout bodies inside an otherwise ordinary version 6 project.
    for (int body : {2, 3})
    {
        LockedProject locked = KitchenProject(6);
        // Replaces the kitchen's own sheet goods with a single writer. It is a callback that
        // receives the builder and class tags when it is called, so it takes the loop variable by
        // value.
        locked.sheetGoods = {[body](Builder& b, ClassTags& tags) {
            SheetItem item;
            TopLevel layout = ThreePartSheet(2);
            // Only the first layout gets the older body version; the repeat keeps the helper's
            // default, so both stand side by side in one item.
            layout.version = body;
            TopLevel repeat = ThreePartSheet();
            repeat.id = 2;
            // Marks the second layout as a duplicate of the layout with id 1, so its own id must
            // be a different one.
            repeat.duplicateId = 1;
            item.layouts = {layout, repeat};
            item.partNumbers = {1, 2};
            // The same item goes in twice, so the aggregate holds two equal entries, each with two
            // layouts.
            WriteSheetAggregate(b, tags, L"Birch Plywood", {item, item});
        }};
        Seed("legacy_layouts", "v6-body" + std::to_string(body), text(LockedFile(locked)));
    }
    LockedProject banded = KitchenProject(7);
    // One row with a named edge and one with the text for an unspecified material, so the stored
    // bill covers both.
    banded.bandingRows = {{L"Cherry Edge", 4}, {L"Not Specified", 2}};
    Seed("legacy_layouts", "v7-banding-bill", text(LockedFile(banded)));
}
} // namespace seeds
