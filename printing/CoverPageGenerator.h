#pragma once

#include "printing/ContentGeneratorBase.h"

namespace Printing
{
// The project's cover page: its name, materials, banding, cost and layout settings, objective,
// the program and the file, the notes and the project's picture.
class CoverPageGenerator : public ContentGeneratorBase
{
public:
    using ContentGeneratorBase::ContentGeneratorBase;
    void Generate() override;

    // The objective's text with the off-cuts and inventory texts after it.
    static CString ObjectiveText(int objective, bool offCutsFirst, bool inventoryFirst);
};
} // namespace Printing
