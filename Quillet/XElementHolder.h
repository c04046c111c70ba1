#pragma once

namespace tinyxml2
{
class XMLElement;
}

namespace fhXml
{
// The cell an XElement handle points at; the element itself belongs to its document.
struct XElementHolder
{
    tinyxml2::XMLElement* pElement = nullptr;
};
} // namespace fhXml
