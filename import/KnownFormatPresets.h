#pragma once

#include "import/PartsImportFormat.h"

#include <map>
#include <vector>

// A parts format fixed in the program for the export files of an outside design program.
struct KnownFormat
{
    struct Mapping
    {
        unsigned column = 0;
        bool useDefault = true;
        CString defaultText;
    };

    CString extension;
    CString description;
    ImportOptions options;
    PartsImportAdvancedOptions advanced;
    std::map<int, Mapping> mappings;
};

namespace KnownFormatPresets
{
KnownFormat BuildCarcasso();
KnownFormat BuildDraftwood();
KnownFormat BuildBoxwright();
} // namespace KnownFormatPresets

// The presets in the order the file filters list them.
std::vector<KnownFormat> BuildKnownFormats();
