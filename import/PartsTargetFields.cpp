/*
 * Builds the maps of target fields that a parts import can offer, with one builder for each sort
 * of list, and tells which custom columns hold lengths. The builders share a few helpers that wrap
 * an id and a caption in a metadata record and file it under the id. Captions come from the
 * resources, the project's custom columns or the caller. Whether a field starts switched on
 * depends on the helper that adds it.
 */
#include "import/PartsTargetFields.h"

#include "document/CustomColumnSet.h"
#include "foundation/ResourceText.h"

#include <utility>

namespace
{
constexpr int BandingEdgeCaptionId = 161;
constexpr int InfoCaptionId = 58;
constexpr int NotesCaptionId = 4189;

struct FieldCaption
{
    int id;
    int captionId;
};

// The custom flag fills two constructor arguments at once. AddInitiallyDisabled needs true for the
// first and false for the second, so it cannot go through this helper.
void AddListed(ImportFieldMap& fields, int id, const CString& caption, bool custom = false,
               bool enabled = true)
{
    fields.emplace(id, std::make_shared<ImportFieldMetaData>(id, true, caption, custom, custom, enabled));
}

void AddFixedCaptions(ImportFieldMap& fields, std::initializer_list<FieldCaption> captions)
{
    for (const FieldCaption& entry : captions)
        AddListed(fields, entry.id, GetResourceText(entry.captionId));
}

// The edge fields, the DXF file and the kind-only material type are offered but start switched off.
void AddInitiallyDisabled(ImportFieldMap& fields, int id, const CString& caption)
{
    fields.emplace(id, std::make_shared<ImportFieldMetaData>(id, true, caption, true, false, false));
}

// Falls back to a numbered caption when there is no column set, no entry for the id or only an
// empty caption. Numbering starts at one: id 62 gives "Custom 1" and id 66 gives "Custom 5".
CString CustomCaption(const CustomColumnSet* columns, int id)
{
    if (columns)
    {
        const auto found = columns->GetEntries().find(id);
        if (found != columns->GetEntries().end() && !found->second.caption.IsEmpty())
            return found->second.caption;
    }
    CString caption;
    caption.Format(L"Custom %d", id - PartsTargetField::FirstCustom + 1);
    return caption;
}

// The edge name is a resource of its own and is inserted into a common template, so one template
// serves all four edges.
CString EdgeCaption(int edgeNameId)
{
    CString caption;
    caption.FormatMessage(GetResourceText(BandingEdgeCaptionId), GetResourceText(edgeNameId).GetString());
    return caption;
}
} // namespace

ImportFieldMap BuildMilledTargetFields(const CustomColumnSet* customColumns)
{
    using namespace PartsTargetField;
    ImportFieldMap fields;
    AddFixedCaptions(fields, {{PartId, 4190},
                              {SubAssembly, 4191},
                              {Description, 4185},
                              {Copies, 4184},
                              {Thickness, 4192},
                              {Width, 4194},
                              {Length, 4186},
                              {MaterialKind, 4188},
                              {MaterialName, 4187},
                              {CanRotate, 4181},
                              {Banding, 4180},
                              {Info, InfoCaptionId},
                              {Notes, NotesCaptionId}});
    // LastCustom is included, so this adds five fields, ids 62 to 66.
    for (int id = FirstCustom; id <= LastCustom; ++id)
        AddListed(fields, id, CustomCaption(customColumns, id), true);
    AddInitiallyDisabled(fields, BandingFront, EdgeCaption(4021));
    AddInitiallyDisabled(fields, BandingLeft, EdgeCaption(4025));
    AddInitiallyDisabled(fields, BandingBack, EdgeCaption(4015));
    AddInitiallyDisabled(fields, BandingRight, EdgeCaption(4040));
    AddInitiallyDisabled(fields, DxfFilename, L"Dxf Filename");
    return fields;
}

// The seven captioned fields are the same ids that PricedPartHydrator::ColumnIds lists. A field
// added here also needs an entry there and a case in ApplyField to reach the part.
ImportFieldMap BuildNonMilledTargetFields()
{
    using namespace PartsTargetField;
    ImportFieldMap fields;
    AddFixedCaptions(fields, {{PartId, 4557},
                              {SubAssembly, 4191},
                              {Description, 4555},
                              {Copies, 4558},
                              {MaterialName, 4556},
                              {Info, InfoCaptionId},
                              {Notes, NotesCaptionId}});
    // PricedPartHydrator::PrepareFields reads this field to decide whether a line is of its kind;
    // it is not among the columns applied to the part.
    AddInitiallyDisabled(fields, MaterialKind, CString());
    return fields;
}

// Offers the same ids as the other-items list; only the captions of the ID, description, copies
// and material name differ.
ImportFieldMap BuildLaborTargetFields()
{
    using namespace PartsTargetField;
    ImportFieldMap fields;
    AddFixedCaptions(fields, {{PartId, 4403},
                              {SubAssembly, 4191},
                              {Description, 4399},
                              {Copies, 4400},
                              {MaterialName, 4402},
                              {Info, InfoCaptionId},
                              {Notes, NotesCaptionId}});
    AddInitiallyDisabled(fields, MaterialKind, CString());
    return fields;
}

// An empty column list still yields a map with the material type in it.
ImportFieldMap BuildListTargetFields(const std::vector<std::pair<int, CString>>& columns)
{
    ImportFieldMap fields;
    for (const auto& [id, caption] : columns)
        AddListed(fields, id, caption);
    AddInitiallyDisabled(fields, PartsTargetField::MaterialKind, CString());
    return fields;
}

// The comparison is between column ids, so each dimension kind is first translated by ColumnOf. An
// id that matches none of the three gives false, whether or not it is a custom column.
bool IsCustomLengthField(int id)
{
    for (unsigned kind :
         {CustomColumnSet::CustomDim1, CustomColumnSet::CustomDim2, CustomColumnSet::CustomDim3})
        if (CustomColumnSet::ColumnOf(kind) == id)
            return true;
    return false;
}
