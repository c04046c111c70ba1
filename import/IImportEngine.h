#pragma once

#include "platform/core/CString.h"

#include <vector>

// An import run as its callers see it.
class IImportEngine
{
public:
    // Results of Run.
    static constexpr int Imported = 0;
    static constexpr int NothingImported = 1;

    virtual ~IImportEngine() = default;
    virtual int Run() = 0;
    // The first line's texts, as wide as the widest line; valid once Run has started.
    virtual const std::vector<CString>& GetHeaderRow() const = 0;
};
