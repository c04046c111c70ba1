#pragma once

#include "export/MaterialsCsvExport.h"

class ViewMgr;

// The main window's export commands: the delimited text of chosen lists and reports, the
// raw-materials database as CSV, the layout diagrams as DXF files, and the DXF settings with
// their reset.
namespace ExportCommands
{
void ExportText(ViewMgr& viewMgr);
void ExportMaterialsCsv(ViewMgr& viewMgr);
// The raw-materials export's iterators over the database, through the grids' columns.
MaterialsCsvExport::IteratorFactory MaterialIterators();
// The Raw Materials Sizes and Prices sections of the text export: one per milled material, the
// banding's, one per other-items category.
void BuildMaterialsExportSections(std::vector<TextRows>& sections);
void ExportDxf(ViewMgr& viewMgr);
void EditDxfSettings();
void ResetDxfSettings();
} // namespace ExportCommands
