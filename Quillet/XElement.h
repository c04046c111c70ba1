#pragma once

#include "Quillet/QuilletApi.h"
#include "platform/core/CString.h"

#include <memory>

namespace fhXml
{
struct XElementHolder;
class XDoc;

// A handle on one element of an XDoc's tree. The element belongs to the tree; a handle only
// points at it, so copies are cheap and several handles may name the same element.
class QUILLET_API XElement
{
public:
    XElement(const XElement& other);
    XElement& operator=(const XElement& other);
    ~XElement();

    XElement AddChild(CString name);
    // The text is set even when empty, so the child prints with an empty body.
    XElement AddChild(CString name, CString text);

    XElement& WithValue(CString text);

    // Each leaves the attribute out for an empty text, zero or false.
    XElement& WithAttribute(CString name, CString value);
    XElement& WithAttribute(CString name, int value);
    XElement& WithAttribute(CString name, bool value);
    XElement& WithAttribute(CString name, long value);
    XElement& WithAttribute(CString name, unsigned value);
    XElement& WithAttribute(CString name, unsigned long long value);
    XElement& WithAttribute(CString name, double value);
    // A text literal would otherwise pick the bool overload and be written as "1".
    XElement& WithAttribute(CString name, LPCTSTR value);
    template <typename T>
    XElement& WithAttribute(CString name, const T* value) = delete;

private:
    friend class XDoc;
    explicit XElement(const XElementHolder& holder);

    std::unique_ptr<XElementHolder> m_pHolder;
};
} // namespace fhXml
