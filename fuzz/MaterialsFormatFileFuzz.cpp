// Stored raw-materials import formats: any bytes are read or refused by the archive's error, and a
// format that reads stores and reads back the same options and mappings.
#include "FuzzInput.h"

#include "import/MaterialImportFields.h"
#include "import/MaterialsImportFormat.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <vector>

namespace
{
// The bytes are taken by value because the memory file works on a writable buffer, and the
// parameter outlives both file and archive. Only the archive's exception counts as a refusal;
// another type escapes and ends the run as a failure. After false the format may be partly filled,
// so callers drop it.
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MaterialsImportFormat format(MaterialImportFields::BuildDefaultFormatFields());
    if (!Load(std::vector<BYTE>(data, data + size), format))
        return 0;
    CMemFile file;
    {
        // The archive ends with this block, before the file is measured, so that bytes it still
        // holds are not missed.
        CArchive ar(&file, CArchive::store);
        format.Store(ar);
    }
    std::vector<BYTE> stored(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(stored.data(), static_cast<UINT>(stored.size()));
    // Starts from the same default fields as the first format, so both maps begin with the same
    // ids.
    MaterialsImportFormat again(MaterialImportFields::BuildDefaultFormatFields());
    if (!Load(stored, again))
        FuzzFail("a stored format does not read back");
    if (!(again.GetMaterialsOptions() == format.GetMaterialsOptions()) ||
        again.GetOptions().delimiter != format.GetOptions().delimiter)
        FuzzFail("options changed on the way back");
    for (const auto& [id, field] : format.GetFieldMap())
    {
        // A field id missing from the reread format makes at() throw, which nothing here catches,
        // so a lost mapping fails too.
        const auto& other = again.GetFieldMap().at(id);
        if (other->GetColumn() != field->GetColumn() || other->UsesDefault() != field->UsesDefault() ||
            other->GetDefaultText() != field->GetDefaultText())
            FuzzFail("a mapping changed on the way back");
    }
    return 0;
}
