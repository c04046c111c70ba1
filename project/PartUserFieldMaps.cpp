/*
 * Stores and reads the user field values of a milled part, with both counts ahead of the entries
 * so that the reader knows how many of each to expect.
 */
#include "project/PartUserFieldMaps.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr int BodyVersion = 1;
}

void PartUserFieldMaps::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion)
            .WriteInt(static_cast<int>(texts.size()))
            .WriteInt(static_cast<int>(lengths.size()));
        for (const auto& [id, text] : texts)
            ar.WriteUnsigned(id).WriteString(text);
        for (const auto& [id, length] : lengths)
        {
            ar.WriteUnsigned(id);
            // The entry is const in this loop, so it is written with WriteBody; the reader uses
            // Serialize, and the two must agree on the layout.
            length.WriteBody(ar);
        }
        return;
    }
    ReadSchemaVersion(ar, BodyVersion);
    int textCount = 0;
    int lengthCount = 0;
    ar.ReadInt(textCount).ReadInt(lengthCount);
    if (textCount < 0 || lengthCount < 0)
        ThrowBadSchema(ar);
    for (int i = 0; i < textCount; ++i)
    {
        unsigned id = 0;
        CString text;
        ar.ReadUnsigned(id).ReadString(text);
        // Reading does not clear the maps: a stored id replaces the entry of that id, and other
        // entries stay.
        texts[id] = text;
    }
    for (int i = 0; i < lengthCount; ++i)
    {
        unsigned id = 0;
        CDimension length;
        ar.ReadUnsigned(id);
        length.Serialize(ar);
        lengths[id] = length;
    }
}
