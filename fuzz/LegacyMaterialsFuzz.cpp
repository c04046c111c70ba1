// A raw-materials database file of the older forms (schema words 0x80000004 to 0x8000000A, or
// versions 0 to 2), with the readers of older files installed: the input is the file. A file that
// reads is written in the current form and read again.
#include "FuzzInput.h"

#include "legacy/LegacyReaders.h"
#include "materials/CMaterials.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <vector>

namespace
{
void Setup()
{
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        static legacy::LegacyReaders readers;
        return true;
    }();
    (void)set;
}

void Read(std::vector<BYTE>& bytes, CMaterials& into)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/Matls.pkm");
    CArchive ar(&file, CArchive::load);
    into.Serialize(ar);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup();
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        CMaterials materials(true);
        Read(bytes, materials);
        CMemFile written;
        {
            CArchive ar(&written, CArchive::store);
            materials.Serialize(ar);
            ar.Close();
        }
        std::vector<BYTE> again = written.GetData();
        CMaterials reread(true);
        try
        {
            Read(again, reread);
        }
        catch (const CException&)
        {
            FuzzFail("a database written from an older one does not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
