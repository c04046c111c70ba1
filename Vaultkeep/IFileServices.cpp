#include "Vaultkeep/IFileServices.h"

namespace vaultkeep {

IFileServices::~IFileServices() = default;

} // namespace vaultkeep
