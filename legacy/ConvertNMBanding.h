#pragma once

#include <memory>

class IBandingMaterial;

namespace legacy
{
class CNMBanding;

// NM: non-milled. An older file's banding (an other item with a banding value) as a current banding
// material: the program's default banding for the exact name "Not Specified", otherwise a new
// banding of the same name, values and stock data (sharing the vendor).
std::shared_ptr<IBandingMaterial> ConvertNMBanding(std::shared_ptr<CNMBanding> banding);
}
