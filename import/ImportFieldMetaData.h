#pragma once

#include "foundation/CParseField.h"
#include "platform/core/CString.h"

#include <map>
#include <memory>

class CArchive;
class ParsedFieldRecord;

// The options every import format has. The name and path are not stored in the format's file: the
// file's name is the format's name.
struct ImportOptions
{
    CString delimiter;
    bool headerRow = false;
    CString name;
    CString path;
    bool stripAfterAt = false;
};

// One target field of an import format: what it is (id, caption, the kinds it applies to) and
// where each line's value comes from (a source column, or the default text).
class ImportFieldMetaData
{
public:
    // A parts field.
    ImportFieldMetaData(int id, bool listed, const CString& caption, bool captionFromHeader, bool custom,
                        bool enabled);
    // A raw-materials field.
    ImportFieldMetaData(int id, bool listed, const CString& caption, int kindMask, bool enabled,
                        int auxiliary);
    // Takes in an entry an older file holds for a field that no longer exists.
    static ImportFieldMetaData Placeholder();

    int GetId() const { return m_id; }
    bool IsListed() const { return m_listed; }
    int GetKindMask() const { return m_kindMask; }
    const CString& GetCaption() const { return m_caption; }
    int GetAuxiliary() const { return m_auxiliary; }
    bool IsCustom() const { return m_custom; }
    bool TakesCaptionFromHeader() const { return m_captionFromHeader; }
    unsigned GetColumn() const { return m_column; }
    bool UsesDefault() const { return m_useDefault; }
    const CString& GetDefaultText() const { return m_defaultText; }
    bool HasDefaultText() const { return !m_defaultText.IsEmpty(); }
    bool IsEnabled() const { return m_enabled; }

    void SetColumn(unsigned column) { m_column = column; }
    void SetUseDefault(bool useDefault) { m_useDefault = useDefault; }
    void SetDefaultText(const CString& text) { m_defaultText = text; }
    void SetCaption(const CString& caption) { m_caption = caption; }
    void SetAuxiliary(int auxiliary) { m_auxiliary = auxiliary; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Only a custom field takes its caption from the header row.
    void SetCaptionFromHeader(bool fromHeader);
    void CopyMapping(const ImportFieldMetaData& other);

    // The field of one import line: the cell's text, or the default text with the reason.
    CParseField MakeField(const ParsedFieldRecord& line) const;

    static constexpr int MappingVersion = 1;
    void StoreMapping(CArchive& ar) const;
    void LoadMapping(CArchive& ar);

private:
    int m_id = 0;
    bool m_listed = true;
    int m_kindMask = 15;
    CString m_caption;
    int m_auxiliary = 0;
    bool m_custom = false;
    bool m_captionFromHeader = true;
    unsigned m_column = 0;
    bool m_useDefault = true;
    CString m_defaultText;
    bool m_enabled = true;
};

using ImportFieldMap = std::map<int, std::shared_ptr<ImportFieldMetaData>>;

// A copy of every record, so an edit of one map leaves the other alone.
ImportFieldMap CloneFieldMap(const ImportFieldMap& fields);

// Puts a program-made text under the id (the field's source is Generated).
void SetGeneratedField(int id, const CString& text, std::map<int, CParseField>& fields);
