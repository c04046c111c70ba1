#pragma once

#include "commands/DocConverter.h"

// The program's document converter: the project document's IDoc from the framework's document.
class ConcreteDocConverter : public IDynamicDocConverter
{
public:
    IDoc* ToIDoc(CDocument* document) override;
    IDoc* ToIDocOrNull(CDocument* document) override;
};
