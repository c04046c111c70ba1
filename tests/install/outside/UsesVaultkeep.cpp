#include "Vaultkeep/FileVaultkeep.h"
#include "platform/core/TextEncoding.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    // A master made from the local file in another folder, then found there.
    const vaultkeep::FileVaultkeep vault{FromUtf8(argv[1]), FromUtf8(argv[2])};
    if (vault.EstablishMasterFile() != vaultkeep::fsm_masterCreated)
        return 1;
    return vault.IsMasterAvailable() ? 0 : 1;
}
