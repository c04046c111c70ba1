/*
 * Reaches the project inside a framework document by dynamic_cast; null or another document type
 * gives null.
 */
#include "app/ConcreteDocConverter.h"

#include "document/ui/CProjectDoc.h"

IDoc* ConcreteDocConverter::ToIDoc(CDocument* document)
{
    auto* project = dynamic_cast<CProjectDoc*>(document);
    return project ? &project->GetProject() : nullptr;
}

IDoc* ConcreteDocConverter::ToIDocOrNull(CDocument* document)
{
    return ToIDoc(document);
}
