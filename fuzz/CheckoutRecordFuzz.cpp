// The check-out record of a shared file's sidecar: any bytes load or fail with the archive's
// error, and a loaded record stored again loads as the same record.
#include "FuzzInput.h"

#include "Vaultkeep/CheckoutDescriptor.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <vector>

namespace
{
bool Load(const std::vector<BYTE>& bytes, vaultkeep::CheckoutDescriptor& record)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/master.pkp.vk");
    CArchive ar(&file, CArchive::load);
    try
    {
        record.Load(ar);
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
    const std::vector<BYTE> bytes(data, data + size);
    vaultkeep::CheckoutDescriptor record;
    if (!Load(bytes, record))
        return 0;

    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        record.Store(ar);
        ar.Close();
    }
    vaultkeep::CheckoutDescriptor again;
    if (!Load(stored.GetData(), again))
        FuzzFail("a stored record does not load");
    if (again.GetUsername() != record.GetUsername() ||
        again.GetPCSerialNumber() != record.GetPCSerialNumber() || again.GetPOP() != record.GetPOP() ||
        !again.IsUidProtected() || (record.IsUidProtected() && again.GetUID() != record.GetUID()))
        FuzzFail("a stored record loads as another record");
    return 0;
}
