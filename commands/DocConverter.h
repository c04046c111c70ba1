#pragma once

#include <memory>

class CDocument;
class IDoc;

// Turns a framework document into the project document's interface; null for any other document.
class IDynamicDocConverter
{
public:
    virtual ~IDynamicDocConverter() = default;
    virtual IDoc* ToIDoc(CDocument* document) = 0;
    virtual IDoc* ToIDocOrNull(CDocument* document) = 0;
};

// The program registers its converter at start-up, before the first document exists.
void SetDocumentConverter(std::shared_ptr<IDynamicDocConverter> converter);
// Null when no converter is registered or the document is not the project document.
IDoc* DocumentToIDoc(CDocument* document);
