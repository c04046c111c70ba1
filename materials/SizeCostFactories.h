#pragma once

#include "foundation/CDimension.h"
#include "materials/SizeCostFactory.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;
class ISGSC;

// The registered factories of stock rows, one per row interface.
void RegisterSizeCostFactories();
void SetSGSCFactory(std::shared_ptr<ISizeCostFactory<ISGSC>> factory);

std::shared_ptr<ISGSC> CreateDefaultSGSC();
std::shared_ptr<ISGSC> CreateDefaultSGSCAlt();
void ReadSGSC(ArchiveWrapper& ar, std::shared_ptr<ISGSC>& row);
void ReadSGSCVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<ISGSC>>& rows);
void ReadSGSCList(CArchive& ar, std::vector<std::shared_ptr<ISGSC>>& rows);
