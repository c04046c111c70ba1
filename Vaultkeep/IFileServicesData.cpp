/*
 * Gives the archive data interface its defaulted destructor, defined out of line.
 */
#include "Vaultkeep/IFileServicesData.h"

namespace vaultkeep
{

IFileServicesData::~IFileServicesData() = default;

} // namespace vaultkeep
