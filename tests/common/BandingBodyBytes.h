#pragma once

#include "foundation/CMarkup.h"
#include "materials/BandingInfo.h"
#include "tests/common/ArchiveBytes.h"

#include <string>

// A banding body as the current banding class stores it in older files: version, the material's
// name record, its banding info in the given unit (code MP, roll stock, a half-inch overhang) and
// its stock fields at 0.25 a unit, taxable by tax 1 only, marked up 10 %, from Woodline.
inline archive_bytes::Bytes SimpleBandingBody(const std::wstring& name, bool deleted,
                                              int kind = BandingInfo::Yards, const std::wstring& notes = L"")
{
    return archive_bytes::Builder()
        .Int(1)
        .Int(1)
        .Bool(deleted)
        .Str(name)
        .Int(3)
        .Int(kind)
        .Str(L"MP")
        .Bool(true)
        .Dim(0.5)
        .Dim(1.0 / 32)
        .Dim(0.875)
        .Dim(1.0 / 32)
        .Int(1)
        .Str(notes)
        .Str(L"B4")
        .Bool(true)
        .Bool(false)
        .Money(2500)
        .Int(0)
        .Money(0)
        .Float(0.1f)
        .UInt(CMarkup::Percent)
        .Int(0)
        .Str(L"Woodline");
}
