/*
 * Checks what a materials import format keeps to: its default fields, its stored bytes and its
 * files on disk. The helpers pass a format through a CMemFile and a CArchive, so a test can write
 * one, then cut, alter or hand-build the bytes and see whether Load takes or refuses them. The
 * last test goes through ImportFormatStorageSvc in a temporary folder, where the format's name
 * decides which file is written or read.
 */
#include "import/ImportFormatStorageSvc.h"
#include "import/MaterialImportFields.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/Prompt.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Writing leaves the file position at the end, so the seek must come before the read or there
// would be nothing left to read.
std::vector<BYTE> Bytes(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A CArchiveException is the one failure that counts as a refusal; any other exception escapes and
// fails the test. The vector is this call's own copy, which gives the file a writable buffer that
// outlives both it and the archive. A refused load may leave the format partly filled, so callers
// pass a new one for each attempt.
bool Load(std::vector<BYTE> bytes, MaterialsImportFormat& format)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        format.Load(ar);
        return true;
    }
    catch (const CArchiveException&)
    {
        return false;
    }
}

MaterialsImportFormat NewFormat()
{
    return MaterialsImportFormat(MaterialImportFields::BuildDefaultFormatFields());
}

std::vector<BYTE> Stored(const MaterialsImportFormat& format)
{
    CMemFile file;
    {
        // The inner scope destroys the archive before the bytes are taken. CArchive buffers what
        // it is given and flushes on closing, so reading earlier could miss the tail.
        CArchive ar(&file, CArchive::store);
        format.Store(ar);
    }
    return Bytes(file);
}
} // namespace

TEST(MaterialImportFields, DefaultFormatHoldsEveryKindsFieldsOnce)
{
    const ImportFieldMap fields = MaterialImportFields::BuildDefaultFormatFields();
    using namespace MaterialTargetField;
    const auto& vendor = *fields.at(Vendor);
    // A field shared by several kinds has a single entry, and its mask joins those kinds with OR.
    EXPECT_EQ(vendor.GetKindMask(),
              MaterialFieldKind::Milled | MaterialFieldKind::OtherItems | MaterialFieldKind::Banding);
    EXPECT_EQ(vendor.GetAuxiliary(), MaterialFieldRole::SizeValue);
    EXPECT_FALSE(fields.at(NominalSize)->IsEnabled());
    EXPECT_EQ(fields.at(Category)->GetKindMask(), MaterialFieldKind::OtherItems);
    EXPECT_EQ(fields.at(Kerf)->GetAuxiliary(), MaterialFieldRole::MaterialLevel);
    EXPECT_EQ(fields.at(MaterialName)->GetAuxiliary(), MaterialFieldRole::Identity);
    EXPECT_EQ(fields.at(MaterialTargetField::MaterialType)->GetKindMask(), 15);
    EXPECT_EQ(fields.at(BandingHeight)->GetCaption(), L"Banding Height");

    // Replacing the materials of one vendor makes the vendor part of the key of a sheet good's
    // size, so its role changes from SizeValue to SizeKey.
    MaterialsImportOptions replace;
    replace.method = MaterialsImportOptions::Replace;
    replace.onlyThisVendor = true;
    EXPECT_EQ(MaterialImportFields::BuildKindFields(MaterialImportKind::SheetGood, replace, true)
                  .at(Vendor)
                  ->GetAuxiliary(),
              MaterialFieldRole::SizeKey);
    // Items are never matched by vendor.
    EXPECT_EQ(MaterialImportFields::BuildKindFields(MaterialImportKind::OtherItem, replace, true)
                  .at(Vendor)
                  ->GetAuxiliary(),
              MaterialFieldRole::SizeValue);
}

TEST(MaterialsImportFormat, StoredFormatReadsBackTheSameAndRefusesDamage)
{
    MaterialsImportFormat format = NewFormat();
    format.SetOptions(ImportOptions{L";", true, L"name", L"path", true});
    MaterialsImportOptions options;
    options.columnKinds = 9;
    options.method = MaterialsImportOptions::Replace;
    options.matchVendor = options.matchBin = options.deleteZeroInventory = options.deleteZeroOffcuts = true;
    options.mergeBehavior = 2;
    options.inventoryBehavior = 3;
    options.materialTypes = 0x24;
    options.keepExistingData = options.keepNonZeroInventory = false;
    options.onlyThisVendor = true;
    // The first letter lies outside ASCII, so a vendor text narrowed on its way through the
    // archive would fail the comparison below.
    options.vendor = L"Åkers Lumber";
    format.SetMaterialsOptions(options);
    format.GetFieldMap().at(MaterialTargetField::UnitCost)->SetColumn(4);
    format.GetFieldMap().at(MaterialTargetField::UnitCost)->SetUseDefault(false);
    format.GetFieldMap().at(MaterialTargetField::Notes)->SetDefaultText(L"none");

    const std::vector<BYTE> bytes = Stored(format);
    MaterialsImportFormat loaded = NewFormat();
    ASSERT_TRUE(Load(bytes, loaded));
    EXPECT_EQ(loaded.GetOptions().delimiter, L";");
    EXPECT_TRUE(loaded.GetOptions().headerRow && loaded.GetOptions().stripAfterAt);
    EXPECT_EQ(loaded.GetMaterialsOptions(), options);
    EXPECT_EQ(loaded.GetFieldMap().at(MaterialTargetField::UnitCost)->GetColumn(), 4u);
    EXPECT_FALSE(loaded.GetFieldMap().at(MaterialTargetField::UnitCost)->UsesDefault());
    EXPECT_EQ(loaded.GetFieldMap().at(MaterialTargetField::Notes)->GetDefaultText(), L"none");

    // Each proper prefix must be refused, from no bytes at all up to one byte short, so no part at
    // the end of the stream is optional.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        MaterialsImportFormat truncated = NewFormat();
        EXPECT_FALSE(
            Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size)), truncated))
            << size;
    }
    // The version is a little-endian number at the start: byte 0 is its lowest part and byte 3 its
    // highest, so 0xFF in byte 3 makes it negative. Of the three tried, 0 still loads, while 2 and
    // the negative one are refused.
    for (BYTE version : {BYTE{0}, BYTE{2}, BYTE{0xFF}})
    {
        std::vector<BYTE> changed = bytes;
        changed[0] = version;
        changed[3] = version == 0xFF ? 0xFF : 0; // 0xFFFFFFFF is -1
        MaterialsImportFormat other = NewFormat();
        EXPECT_EQ(Load(changed, other), version == 0) << int(version);
    }
    // The length is that of a valid format, so the refusal has to come from the content.
    std::vector<BYTE> garbage(bytes.size(), 0x5A);
    MaterialsImportFormat fromGarbage = NewFormat();
    EXPECT_FALSE(Load(garbage, fromGarbage));
}

TEST(MaterialsImportFormat, MappingsFollowTheirStoredIdsWhateverTheOrder)
{
    // Written by a program whose field set differs: the ids in reverse order, one id unknown here.
    const ImportFieldMap fields = MaterialImportFields::BuildDefaultFormatFields();
    std::vector<int> ids;
    for (const auto& [id, field] : fields)
        ids.push_back(id);
    std::reverse(ids.begin(), ids.end());
    ids.back() = 999; // in place of the lowest id, whose mapping must stay unset
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The leading 1 is the version. The operand types fix the layout, an int taking four bytes
        // and a BYTE one, so changing the type of a literal here would shift all that follows it.
        ar << 1 << CString(L",") << BYTE{0} << BYTE{0} << 15 << 0 << BYTE{0} << BYTE{0} << 0 << 0 << BYTE{0}
           << BYTE{0} << 0 << BYTE{1} << BYTE{0} << CString() << BYTE{1};
        for (int id : ids)
            ar << id << ImportFieldMetaData::MappingVersion << static_cast<unsigned>(id) << false
               << CString();
    }
    MaterialsImportFormat format = NewFormat();
    ASSERT_TRUE(Load(Bytes(file), format));
    // Each mapping was written with its id as its column, so one that landed on the wrong field
    // would show. The lowest id had no mapping in the stream and stays at column 0, and the
    // unknown 999 is dropped without failing the load.
    for (const auto& [id, field] : format.GetFieldMap())
        EXPECT_EQ(field->GetColumn(), id == fields.begin()->first ? 0u : static_cast<unsigned>(id)) << id;
}

TEST(MaterialsImportFormat, StorageSavesUnderUsableNamesOnly)
{
    TempFolder folder;
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    ImportFormatStorageSvc storage(folder.Folder("Filters"));
    auto format = ImportFormatStorageSvc::NewMaterialsFormat(L"\t");
    ImportOptions options = format->GetOptions();
    // Joined to the storage folder, this name would lead out of Filters into its parent, which is
    // where the check below looks for a file.
    options.name = L"../escaped";
    format->SetOptions(options);
    EXPECT_FALSE(storage.SaveMaterialsFormatAs(*format));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escaped.pkv"));

    options.name = L"Price list";
    format->SetOptions(options);
    MaterialsImportOptions materials;
    materials.vendor = L"Acme";
    format->SetMaterialsOptions(materials);
    ASSERT_TRUE(storage.SaveMaterialsFormatAs(*format));
    EXPECT_EQ(storage.ListMaterialsFormats(), std::vector<CString>{L"Price list"});
    const auto loaded = storage.LoadMaterialsFormat(L"Price list", true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetOptions().delimiter, L"\t");
    EXPECT_EQ(loaded->GetOptions().name, L"Price list");
    EXPECT_EQ(loaded->GetMaterialsOptions().vendor, L"Acme");
    EXPECT_FALSE(storage.LoadMaterialsFormat(L"Missing", false));
    // This path leads back to the file saved above, so it is the form of the name that is refused,
    // not a missing file.
    EXPECT_FALSE(storage.LoadMaterialsFormat(L"../Filters/Price list", false));
    // Counted here so that questions raised by the earlier calls don't matter. A file that exists
    // but can't be read adds exactly one.
    const size_t before = prompts.GetQuestions().size();

    WriteBytes(folder.Path() / "Filters" / "Broken.pkv", "garbage");
    EXPECT_FALSE(storage.LoadMaterialsFormat(L"Broken", false));
    EXPECT_EQ(prompts.GetQuestions().size(), before + 1);
}
