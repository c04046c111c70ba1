#pragma once

#include "foundation/RealArchive.h"

#include <memory>

class CArchive;

namespace legacy
{
// The stock row of a pick-list item: version 1 stores it as the factory's old record, the others
// as the body of a default row. The row keeps a nominal size of its own either way.
template <class Row, class Make, class ReadRecord>
std::shared_ptr<Row> ReadLegacyStockRow(CArchive& ar, int version, Make make, ReadRecord readRecord)
{
    constexpr int FactoryRecordVersion = 1;
    std::shared_ptr<Row> row = make();
    RealArchive wrapper(ar);
    if (version == FactoryRecordVersion)
        readRecord(wrapper, row);
    else
        row->SerializeLegacyBody(wrapper);
    row->DetachNominalSize();
    return row;
}
}
