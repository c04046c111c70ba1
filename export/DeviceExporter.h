#pragma once

#include "platform/core/CString.h"

class CPKRDoc;

// One device export of one document: the package collected, then written.
class DeviceExporter
{
public:
    explicit DeviceExporter(CPKRDoc& document) : m_document(document) {}

    bool Export(const CString& path);

private:
    CPKRDoc& m_document;
};
