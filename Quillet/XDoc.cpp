/*
 * Owns a tinyxml2 document and hands out XElement handles through which the caller grows the tree.
 * Save prints the tree through an XFilePrinter, whose chunks go straight to an AtomicFileWriter.
 * Copy and assignment move the document; on the emptied source, AddChild throws and Save returns
 * false.
 */
#include "Quillet/XDoc.h"

#include "Quillet/XElementHolder.h"
#include "Quillet/XFilePrinter.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/TextEncoding.h"

#include <tinyxml2.h>

#include <stdexcept>
#include <string>

namespace fhXml
{
namespace
{
tinyxml2::XMLDocument& DocumentOf(const std::unique_ptr<tinyxml2::XMLDocument>& pDoc)
{
    if (!pDoc)
        throw std::logic_error("XML document was handed to another owner");
    return *pDoc;
}
} // namespace

// The true turns entity processing on, so that printing escapes characters such as the ampersand
// in values.
XDoc::XDoc() : m_pDoc(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE))
{
    m_pDoc->SetBOM(true);
    AddDeclaration();
}

// Only the owner changes and the tree stays where it is, so handles made from the source remain
// usable.
XDoc::XDoc(XDoc& other) : m_pDoc(std::move(other.m_pDoc)), m_nErrorId(other.m_nErrorId) {}

XDoc& XDoc::operator=(XDoc& other)
{
    if (&other != this)
    {
        // This destroys the tree held so far; handles into that tree must not be used afterwards.
        m_pDoc = std::move(other.m_pDoc);
        m_nErrorId = other.m_nErrorId;
    }
    return *this;
}

XDoc::~XDoc() = default;

void XDoc::AddDeclaration()
{
    m_pDoc->InsertEndChild(m_pDoc->NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
}

XElement XDoc::AddChild(CString name)
{
    tinyxml2::XMLDocument& doc = DocumentOf(m_pDoc);
    const std::string utf8Name = ToUtf8(name);
    XElementHolder holder;
    holder.pElement = doc.NewElement(utf8Name.c_str());
    doc.InsertEndChild(holder.pElement);
    return XElement(holder);
}

bool XDoc::Save(CString path)
{
    if (!m_pDoc)
        return false;
    m_nErrorId = tinyxml2::XML_SUCCESS;

    // Written next to the target and renamed over it, so a failed save never leaves half a file.
    AtomicFileWriter writer(path);
    bool written = writer.Open();
    if (written)
    {
        XFilePrinter printer([&writer](const char* data, size_t size) { return writer.Write(data, size); });
        m_pDoc->Print(&printer);
        // Finish has to come before Commit: it hands over the last partial chunk and also reports
        // a chunk that failed earlier.
        written = printer.Finish() && writer.Commit();
    }
    if (!written)
    {
        writer.Abort();
        // A failure to open, write or commit all end in this one code, which GetErrorMsg turns
        // into its name.
        m_nErrorId = tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
    }
    return m_nErrorId == tinyxml2::XML_SUCCESS;
}

CString XDoc::GetErrorMsg() const
{
    const char* name = tinyxml2::XMLDocument::ErrorIDToName(static_cast<tinyxml2::XMLError>(m_nErrorId));
    return FromUtf8(name ? name : "");
}
} // namespace fhXml
