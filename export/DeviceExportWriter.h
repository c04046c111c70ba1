/*
 * Turns a collected package into XML through static functions that hand elements down: a writer
 * receives the element it has to fill and one record to fill it from. WriteList and WriteMap
 * supply the repeated shape, a collection element with one item element per record, and take the
 * writer for a single record as a callback. The class holds no state, so whatever a writer needs
 * must arrive through its arguments.
 */
#pragma once

#include "Quillet/XElement.h"
#include "export/DeviceExportRecords.h"

#include <functional>
#include <map>

// Writes a device package (".ipkd"): one XML file through Quillet, every list in its fixed order,
// every attribute whose value is zero, false or empty left out.
class DeviceExportWriter
{
public:
    // DeviceExporter::Export returns this result unchanged as the outcome of the whole export.
    static bool Write(const iDeviceExport::XPackage& package, const CString& path);

    // The collection element is added before the loop, so an empty vector still leaves an empty
    // element. A lambda does not match the std::function parameter during deduction, so a caller
    // passing one has to name Record explicitly.
    template <typename Record>
    static void WriteList(fhXml::XElement parent, const wchar_t* collection, const wchar_t* item,
                          const std::vector<Record>& records,
                          const std::function<void(fhXml::XElement, const Record&)>& writer)
    {
        fhXml::XElement list = parent.AddChild(collection);
        for (const Record& record : records)
            writer(list.AddChild(item), record);
    }

    // A std::map iterates by ascending key, so entries inserted as 7, 2, 5 are written as 2, 5, 7.
    template <typename Value>
    static void WriteMap(fhXml::XElement parent, const wchar_t* collection, const wchar_t* item,
                         const wchar_t* key, const std::map<int, Value>& map,
                         const std::function<void(fhXml::XElement, const Value&)>& writer)
    {
        fhXml::XElement list = parent.AddChild(collection);
        for (const auto& [number, value] : map)
        {
            fhXml::XElement element = list.AddChild(item);
            // The number exists only as the map key, so it is set here; the writer sees just the
            // value.
            element.WithAttribute(key, number);
            writer(element, value);
        }
    }

    static void WriteNomThickness(fhXml::XElement element, const std::shared_ptr<CNominalSize>& size);
    static void WriteOptTarget(fhXml::XElement element, const iDeviceExport::OptTgtDTO& target);
    static void WriteMaterialWithSizes(fhXml::XElement element,
                                       const iDeviceExport::XMaterialWithSizes& material);
    static void WriteSizeCost(fhXml::XElement element, const iDeviceExport::XSizeCost& size);
    static void WriteMaterialWithCost(fhXml::XElement element,
                                      const iDeviceExport::XMaterialWithCost& material);
    static void WriteBomLineItem(fhXml::XElement element, const iDeviceExport::XBomLineItemDTO& row);
    static void WriteStockSpec(fhXml::XElement element, const iDeviceExport::XStockSpec& spec);
    static void WritePart(fhXml::XElement element, const iDeviceExport::XPart& part);
    static void WriteDiagramStack(fhXml::XElement element, const iDeviceExport::XDiagramStack& stack);
    static void WriteComponent(fhXml::XElement element, const iDeviceExport::XComponent& component);
    static void WriteProjectSettings(fhXml::XElement element,
                                     const iDeviceExport::XProjectSettings& settings);
};
