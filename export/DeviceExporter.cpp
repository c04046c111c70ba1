/*
 * Collects into a fresh local package on each call and returns the writer's result.
 */
#include "export/DeviceExporter.h"

#include "export/DeviceExportCollector.h"
#include "export/DeviceExportWriter.h"

bool DeviceExporter::Export(const CString& path)
{
    iDeviceExport::XPackage package;
    DeviceExportCollector(m_document, package).Collect();
    return DeviceExportWriter::Write(package, path);
}
