/*
 * Keeps one converter for the whole process in a function-local static, so registering again
 * replaces it and lookups without one yield null.
 */
#include "commands/DocConverter.h"

namespace
{
std::shared_ptr<IDynamicDocConverter>& Registered()
{
    static std::shared_ptr<IDynamicDocConverter> converter;
    return converter;
}
} // namespace

void SetDocumentConverter(std::shared_ptr<IDynamicDocConverter> converter)
{
    Registered() = std::move(converter);
}

IDoc* DocumentToIDoc(CDocument* document)
{
    const auto& converter = Registered();
    return converter ? converter->ToIDoc(document) : nullptr;
}
