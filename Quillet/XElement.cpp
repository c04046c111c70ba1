/*
 * Gives chained calls for filling in a tinyxml2 tree. Each handle owns a small cell with a plain
 * pointer to an element that the document owns, so a handle must not be used once its document is
 * destroyed. AddChild returns a handle on the new child, while WithValue and WithAttribute return
 * the handle they were called on, so further calls in a chain apply to the same element. The
 * WithAttribute overloads turn their values into text and set it through one shared helper.
 */
#include "Quillet/XElement.h"

#include "Quillet/AttributeText.h"
#include "Quillet/XElementHolder.h"
#include "platform/core/TextEncoding.h"

#include <tinyxml2.h>

#include <string>

namespace fhXml
{
namespace
{
void SetText(tinyxml2::XMLElement& element, const CString& text)
{
    // Replaces a leading text node, or puts a new one first.
    element.SetText(ToUtf8(text).c_str());
}

void SetAttributeText(tinyxml2::XMLElement& element, const CString& name, const std::string& value)
{
    // An existing attribute keeps its place; a new one goes last.
    element.SetAttribute(ToUtf8(name).c_str(), value.c_str());
}
} // namespace

XElement::XElement(const XElementHolder& holder) : m_pHolder(std::make_unique<XElementHolder>(holder)) {}

// Copies the cell and not the element: both handles change the same node, but assigning to one
// later does not redirect the other.
XElement::XElement(const XElement& other) : m_pHolder(std::make_unique<XElementHolder>(*other.m_pHolder)) {}

XElement& XElement::operator=(const XElement& other)
{
    // Redirects this handle only; the element it pointed at stays in the tree unchanged.
    m_pHolder->pElement = other.m_pHolder->pElement;
    return *this;
}

XElement::~XElement() = default;

XElement XElement::AddChild(CString name)
{
    tinyxml2::XMLElement& parent = *m_pHolder->pElement;
    const std::string utf8Name = ToUtf8(name);
    XElementHolder holder;
    // In tinyxml2 nodes are created by a document, so the child comes from the parent's own; it
    // joins the tree only with InsertEndChild.
    holder.pElement = parent.GetDocument()->NewElement(utf8Name.c_str());
    parent.InsertEndChild(holder.pElement);
    return XElement(holder);
}

XElement XElement::AddChild(CString name, CString text)
{
    tinyxml2::XMLElement& parent = *m_pHolder->pElement;
    const std::string utf8Name = ToUtf8(name);
    const std::string utf8Text = ToUtf8(text);
    XElementHolder holder;
    holder.pElement = parent.GetDocument()->NewElement(utf8Name.c_str());
    holder.pElement->SetText(utf8Text.c_str());
    parent.InsertEndChild(holder.pElement);
    return XElement(holder);
}

XElement& XElement::WithValue(CString text)
{
    SetText(*m_pHolder->pElement, text);
    return *this;
}

XElement& XElement::WithAttribute(CString name, CString value)
{
    // Skipping is not removing: an attribute set earlier keeps its value when an empty text
    // follows. The same holds for zero and false in the other overloads.
    if (!value.IsEmpty())
        SetAttributeText(*m_pHolder->pElement, name, ToUtf8(value));
    return *this;
}

XElement& XElement::WithAttribute(CString name, LPCTSTR value)
{
    // The explicit CString selects the text overload; passing the pointer on as it is would call
    // this function again without end.
    return WithAttribute(name, CString(value));
}

XElement& XElement::WithAttribute(CString name, int value)
{
    if (value != 0)
        SetAttributeText(*m_pHolder->pElement, name, AttributeText::FromInt(value));
    return *this;
}

XElement& XElement::WithAttribute(CString name, bool value)
{
    // False leaves no trace in the file, so a reader has to take a missing attribute as false.
    if (value)
        SetAttributeText(*m_pHolder->pElement, name, "1");
    return *this;
}

XElement& XElement::WithAttribute(CString name, long value)
{
    if (value != 0)
        SetAttributeText(*m_pHolder->pElement, name, AttributeText::FromLong(value));
    return *this;
}

XElement& XElement::WithAttribute(CString name, unsigned value)
{
    if (value != 0)
        SetAttributeText(*m_pHolder->pElement, name, AttributeText::FromUnsigned(value));
    return *this;
}

XElement& XElement::WithAttribute(CString name, unsigned long long value)
{
    // The value stays unsigned all the way: 18446744073709551615 is written with its 20 digits and
    // not as -1.
    if (value != 0)
        SetAttributeText(*m_pHolder->pElement, name, AttributeText::FromUInt64(value));
    return *this;
}

XElement& XElement::WithAttribute(CString name, double value)
{
    // -0.0 compares equal too; a NaN compares unequal and is written.
    if (value != 0.0)
        SetAttributeText(*m_pHolder->pElement, name, AttributeText::FromDouble(value));
    return *this;
}
} // namespace fhXml
