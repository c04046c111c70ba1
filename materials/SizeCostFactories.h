/*
 * Declares the functions through which stock rows are created and read without naming their
 * concrete classes. Callers see row interfaces only, and a setter replaces the factory behind the
 * functions of one interface.
 */
#pragma once

#include "foundation/CDimension.h"
#include "materials/SizeCostFactory.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;
class IDLSC;
class IManagedIdentity;
class IRLSC;
class ISGSC;

// The registered factories of stock rows, one per row interface.
void RegisterSizeCostFactories();
// Null is allowed: it clears the slot, and the standard factory returns on the next use.
void SetSGSCFactory(std::shared_ptr<ISizeCostFactory<ISGSC>> factory);
void SetDLSCFactory(std::shared_ptr<ISizeCostFactory<IDLSC>> factory);
void SetRLSCFactory(std::shared_ptr<ISizeCostFactory<IRLSC>> factory);

std::shared_ptr<ISGSC> CreateDefaultSGSC();
std::shared_ptr<ISGSC> CreateDefaultSGSCAlt();
// The single-row reader replaces the pointer passed in; with the standard factories, the vector
// and list readers append to what the caller's vector already holds.
void ReadSGSC(ArchiveWrapper& ar, std::shared_ptr<ISGSC>& row);
void ReadSGSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<ISGSC>>& rows);
void ReadSGSCList(CArchive& ar, std::vector<std::shared_ptr<ISGSC>>& rows);

// Lumber rows can be started from a size; sheet rows have just the default forms.
std::shared_ptr<IDLSC> CreateDLSC(const CDimension& size);
std::shared_ptr<IDLSC> CreateDefaultDLSC();
std::shared_ptr<IDLSC> CreateDefaultDLSCAlt();
void ReadDLSC(ArchiveWrapper& ar, std::shared_ptr<IDLSC>& row);
void ReadDLSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<IDLSC>>& rows);
void ReadDLSCList(CArchive& ar, std::vector<std::shared_ptr<IDLSC>>& rows);

std::shared_ptr<IRLSC> CreateRLSC(const CDimension& size);
std::shared_ptr<IRLSC> CreateDefaultRLSC();
std::shared_ptr<IRLSC> CreateDefaultRLSCAlt();
// A default rough-lumber row handed out as its managed identity.
std::shared_ptr<IManagedIdentity> CreateDefaultRLSCIdentity();
void ReadRLSC(ArchiveWrapper& ar, std::shared_ptr<IRLSC>& row);
void ReadRLSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<IRLSC>>& rows);
void ReadRLSCList(CArchive& ar, std::vector<std::shared_ptr<IRLSC>>& rows);
