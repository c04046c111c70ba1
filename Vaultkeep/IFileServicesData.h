#pragma once

#include "Vaultkeep/VaultkeepApi.h"

class CArchive;

namespace vaultkeep
{

// An object that a data file holds: the file is exactly what Store writes to the archive.
class VAULTKEEP_API IFileServicesData
{
public:
    IFileServicesData() = default;
    IFileServicesData(const IFileServicesData&) = default;
    IFileServicesData& operator=(const IFileServicesData&) = default;
    virtual ~IFileServicesData();

    virtual void Store(CArchive& ar) const = 0;
    // Throws an archive exception for data it does not accept.
    virtual void Load(CArchive& ar) = 0;
};

} // namespace vaultkeep
