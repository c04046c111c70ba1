#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class CParseField;
class IDoc;
class ParsedFieldRecord;

// A row of the generic grid that describes itself field by field: the grid, copy and paste,
// import and printing reach its values through integer field ids.
class IGridSource
{
public:
    // The field every grid source keeps its notes in.
    static constexpr int NotesField = 61;

    virtual ~IGridSource() = default;

    virtual int GetRowTag() const = 0;
    // The grid's editing copy.
    virtual std::unique_ptr<IGridSource> Clone() const = 0;
    // A new row modelled on this one, for a row added under it.
    virtual std::shared_ptr<IGridSource> CreateLike() = 0;
    virtual void AddToRecord(ParsedFieldRecord& /*record*/) const {}
    virtual bool AcceptRecord(const ParsedFieldRecord& /*record*/) const { return true; }
    // Whether the field may be edited now; explains a refusal itself when asked to.
    virtual bool CanEditField(int fieldId, IDoc* doc, bool tellUser) = 0;
    // Whether the row may be deleted; explains a refusal itself.
    virtual bool CanDelete(IDoc* doc) = 0;
    virtual bool IsPinned(IDoc* doc) = 0;
    // Readies a new row before it joins its collection.
    virtual void PrepareForInsert() = 0;
    virtual CString GetText(int fieldId) const = 0;
    virtual double GetNumber(int fieldId) const = 0;
    virtual bool SetFromField(int fieldId, const CParseField& field, UINT flags) = 0;
    // 0 when the text was taken, 1 when it was refused (and for fields the row does not have),
    // 2 when it changed nothing.
    virtual int SetFromText(int fieldId, const CString& text,
                            const std::shared_ptr<IGridSource>& storedRow) = 0;
    virtual void GetFieldValue(int fieldId, CParseField& field) const = 0;
    // The two update-hint words of commands on rows of this kind.
    virtual uint64_t GetHintFlags() const = 0;
    virtual uint64_t GetHintFlags2() const = 0;

protected:
    IGridSource() = default;
    IGridSource(const IGridSource&) = default;
    IGridSource& operator=(const IGridSource&) = default;
};
