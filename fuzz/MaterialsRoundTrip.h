#pragma once

// What every reader of the raw-materials database file is held to: a file that reads is written
// back and read again; a damaged one fails with the archive's own error.
#include "FuzzInput.h"

#include "materials/CMaterials.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <vector>

inline void ReadMaterialsFile(std::vector<BYTE>& bytes, CMaterials& into)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/Matls.pkm");
    CArchive ar(&file, CArchive::load);
    into.Serialize(ar);
}

inline void CheckMaterialsRoundTrip(const std::uint8_t* data, std::size_t size, const char* failure)
{
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        CMaterials materials(true);
        ReadMaterialsFile(bytes, materials);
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
            ReadMaterialsFile(again, reread);
        }
        catch (const CException&)
        {
            FuzzFail(failure);
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
}
