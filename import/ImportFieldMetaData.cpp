/*
 * Holds where one target field gets its value and applies that to each import line. MakeField
 * starts from the default text and replaces it only with a non-empty cell, while the field's
 * status records which case applied. StoreMapping and LoadMapping persist just the column, the
 * default flag and the default text; id, caption and the rest come from the constructed record.
 */
#include "import/ImportFieldMetaData.h"

#include "import/ImportArchive.h"
#include "import/ParsedFieldRecord.h"
#include "platform/core/CArchive.h"

ImportFieldMetaData::ImportFieldMetaData(int id, bool listed, const CString& caption, bool captionFromHeader,
                                         bool custom, bool enabled)
    : m_id(id), m_listed(listed), m_caption(caption), m_custom(custom),
      m_captionFromHeader(captionFromHeader), m_enabled(enabled)
{
}

ImportFieldMetaData::ImportFieldMetaData(int id, bool listed, const CString& caption, int kindMask,
                                         bool enabled, int auxiliary)
    : m_id(id), m_listed(listed), m_kindMask(kindMask), m_caption(caption), m_auxiliary(auxiliary),
      m_enabled(enabled)
{
}

ImportFieldMetaData ImportFieldMetaData::Placeholder()
{
    return ImportFieldMetaData(0, true, CString(), 15, true, 0);
}

void ImportFieldMetaData::SetCaptionFromHeader(bool fromHeader)
{
    // For a field that isn't custom the call is ignored without notice.
    if (m_custom)
        m_captionFromHeader = fromHeader;
}

void ImportFieldMetaData::CopyMapping(const ImportFieldMetaData& other)
{
    m_column = other.m_column;
    m_useDefault = other.m_useDefault;
    m_defaultText = other.m_defaultText;
}

CParseField ImportFieldMetaData::MakeField(const ParsedFieldRecord& line) const
{
    CParseField field(m_defaultText, NotImported);
    if (m_useDefault)
        return field;
    // Columns count from 0, so a line with 3 cells has no column 3. The field then keeps the
    // default text with status ColumnMissing.
    if (m_column >= line.GetCellCount())
    {
        field.SetStatus(ColumnMissing);
        return field;
    }
    const CString& text = line.GetCell(m_column).m_text;
    if (text.IsEmpty())
        field.SetStatus(BlankColumn);
    else
    {
        field.m_text = text;
        field.SetStatus(FromColumn);
    }
    return field;
}

void ImportFieldMetaData::StoreMapping(CArchive& ar) const
{
    ar << MappingVersion << m_column << m_useDefault << m_defaultText;
}

void ImportFieldMetaData::LoadMapping(CArchive& ar)
{
    int version = 0;
    ar >> version;
    if (version < 0 || version > MappingVersion)
        ThrowImportBadSchema(ar);
    // The values must be read in the order StoreMapping writes them.
    ar >> m_column;
    // Version 0 holds the flag as an int, where just the value 1 means true; later data holds a
    // bool.
    if (version == 0)
    {
        int useDefault = 0;
        ar >> useDefault;
        m_useDefault = useDefault == 1;
    }
    else
        ar >> m_useDefault;
    ar >> m_defaultText;
}

ImportFieldMap CloneFieldMap(const ImportFieldMap& fields)
{
    ImportFieldMap copy;
    // Dereferences each pointer, so the map must hold no null records.
    for (const auto& [id, field] : fields)
        copy.emplace(id, std::make_shared<ImportFieldMetaData>(*field));
    return copy;
}

void SetGeneratedField(int id, const CString& text, std::map<int, CParseField>& fields)
{
    // Replaces a field already stored under the id.
    fields[id] = CParseField(text, Generated);
}
