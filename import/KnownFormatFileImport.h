#pragma once

#include "document/CPKRDoc.h"

class IPartsImportView;

// The document's import of a file of a built-in known format, through the integrated import.
class KnownFormatFileImport : public IPartsImport
{
public:
    explicit KnownFormatFileImport(IPartsImportView& view) : m_view(view) {}
    bool Run(const CString& path, std::map<int, CString>& customCaptions) override;

private:
    IPartsImportView& m_view;
};
