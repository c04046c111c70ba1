#pragma once

#include "foundation/CParseField.h"
#include "platform/core/CString.h"

#include <functional>
#include <map>
#include <memory>

class CSheetGoodEx;
class IRLSC;

namespace pkrImport
{
// One field handler of a raw-material hydrator: the field it sets and its setter.
struct HelperMetaData
{
    int fieldId = 0;
    std::function<bool()> setter;
};

using HandlerMap = std::map<int, std::shared_ptr<HelperMetaData>>;
using RowFields = std::map<int, CParseField>;
} // namespace pkrImport

// Field ids of the materials import.
namespace ImportFieldId
{
inline constexpr int Inventory = 34;
inline constexpr int HasGrain = 39;
inline constexpr int ForceRotation = 40;
inline constexpr int LongerDimensionHorizontal = 41;
} // namespace ImportFieldId

// The grain handlers of the sheet-good hydrator. Each keeps references to the hydrator's row
// fields and current sheet good and acts on whatever they hold when it runs.
void RegisterHasGrainHandler(pkrImport::RowFields& row, std::shared_ptr<CSheetGoodEx>& sheetGood,
                             pkrImport::HandlerMap& handlers);
void RegisterForceRotationHandler(pkrImport::RowFields& row, std::shared_ptr<CSheetGoodEx>& sheetGood,
                                  pkrImport::HandlerMap& handlers);
void RegisterLongerDimensionHorizontalHandler(pkrImport::RowFields& row,
                                              std::shared_ptr<CSheetGoodEx>& sheetGood,
                                              pkrImport::HandlerMap& handlers);

// Yes for a non-zero number, or for the texts yes (also in the user's language), true, ok, 1, -1.
bool FieldReadsYes(const CParseField& field);

// Adds the text's amount to the row's inventory; false, the row untouched, when the text holds no
// plain non-negative number up to one million.
bool IncrementRoughLumberInventory(const CString& text, const std::shared_ptr<IRLSC>& row);
