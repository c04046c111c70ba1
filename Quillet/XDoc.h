#pragma once

#include "Quillet/QuilletApi.h"
#include "Quillet/XElement.h"
#include "platform/core/CString.h"

#include <memory>

namespace tinyxml2
{
class XMLDocument;
}

namespace fhXml
{
// An XML document built in memory and saved as a UTF-8 file. Copying hands the tree over:
// the source is left without a document and may then only be destroyed or assigned to.
class QUILLET_API XDoc
{
public:
    XDoc();
    XDoc(XDoc& other);
    XDoc& operator=(XDoc& other);
    ~XDoc();

    // Appends a top-level element after the declaration and any earlier top-level element.
    XElement AddChild(CString name);

    // Replaces the file at the path as a whole; false, with the file as it was, when it
    // cannot be written.
    bool Save(CString path);

    // The name of the current error code, "XML_SUCCESS" when the last save went well.
    CString GetErrorMsg() const;

private:
    void AddDeclaration();

    std::unique_ptr<tinyxml2::XMLDocument> m_pDoc;
    int m_nErrorId = 0;
};
} // namespace fhXml
