// The raw-materials database file "Matls.pkm" (and the reduced "Matls.pkme", which the same reader
// takes by its version): the input is the file. A file that reads is written back and read again.
#include "FuzzInput.h"

#include "materials/CMaterials.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <vector>

namespace
{
// Reading unit names and defaults consults the preferences.
void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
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
    UsePrefs();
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
            FuzzFail("a database written from one that read does not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
