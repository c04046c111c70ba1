#pragma once

#include "printing/ContentGeneratorBase.h"
#include "printing/PrintEngineBase.h"

namespace Printing
{
// Prints the raw-materials database as a listing of sizes and costs, one titled grid per
// material, category and kind, in the columns the raw-materials window shows.
class MaterialsPrinter : public PrintEngineBase
{
public:
    MaterialsPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source);
    bool UsesPageOrientation() const override { return true; }

protected:
    void PrintHeader(int) override {}
    void PrintFooter(int page) override { DrawStandardFooter(page, true); }
    bool GenerateContent() override;
};

class MaterialsContentGenerator : public ContentGeneratorBase
{
public:
    using ContentGeneratorBase::ContentGeneratorBase;
    void Generate() override;
};
} // namespace Printing
