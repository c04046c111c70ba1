#pragma once

#include <cstdint>

namespace vaultkeep
{

// The result of every step of the check-out protocol; the values are shown to support staff
// and logged, so they never change.
enum FSMStatus : std::int32_t
{
    fsm_ok = 0,
    fsm_targetNotAvailable = 1,
    fsm_alreadyCheckedOut = 2,
    fsm_notCheckedOut = 3,
    fsm_errSameFolder = 4,
    fsm_errUnableToCreateSidecar = 5,
    fsm_errUnableToDeleteSidecar = 6,
    fsm_errUnableToReadSidecar = 7,
    fsm_errUserMustRecoverBackup = 8,
    fsm_errNoLocalAccess = 9,
    fsm_errUnableToCreateMaster = 10,
    fsm_masterCreated = 11,
    fsm_masterAlreadyExists = 12,
};

} // namespace vaultkeep
