#pragma once

#include "foundation/CDimension.h"
#include "materials/SizeCostFactory.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;
class IDLSC;
class ISGSC;

// The registered factories of stock rows, one per row interface.
void RegisterSizeCostFactories();
void SetSGSCFactory(std::shared_ptr<ISizeCostFactory<ISGSC>> factory);
void SetDLSCFactory(std::shared_ptr<ISizeCostFactory<IDLSC>> factory);

std::shared_ptr<ISGSC> CreateDefaultSGSC();
std::shared_ptr<ISGSC> CreateDefaultSGSCAlt();
void ReadSGSC(ArchiveWrapper& ar, std::shared_ptr<ISGSC>& row);
void ReadSGSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<ISGSC>>& rows);
void ReadSGSCList(CArchive& ar, std::vector<std::shared_ptr<ISGSC>>& rows);

std::shared_ptr<IDLSC> CreateDLSC(const CDimension& size);
std::shared_ptr<IDLSC> CreateDefaultDLSC();
std::shared_ptr<IDLSC> CreateDefaultDLSCAlt();
void ReadDLSC(ArchiveWrapper& ar, std::shared_ptr<IDLSC>& row);
void ReadDLSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<IDLSC>>& rows);
void ReadDLSCList(CArchive& ar, std::vector<std::shared_ptr<IDLSC>>& rows);
