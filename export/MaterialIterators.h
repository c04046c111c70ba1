#pragma once

#include "platform/core/CString.h"

// Walks the items of one kind of the raw-materials database for the CSV export and gives, for
// the item under the cursor, the text of any field id of the materials field catalogue.
class IteratorStrategy
{
public:
    virtual ~IteratorStrategy() = default;
    virtual bool IsDone() const = 0;
    virtual void Next() = 0;
    // Empty for a field the kind does not have.
    virtual CString FieldText(int fieldId) const = 0;
};

// One item per database entry (labor, other items, banding).
class FlatIterator : public IteratorStrategy
{
public:
    bool IsDone() const override { return AtEnd(); }
    void Next() override { Advance(); }
    CString FieldText(int fieldId) const override { return ItemFieldText(fieldId); }

protected:
    virtual bool AtEnd() const = 0;
    virtual void Advance() = 0;
    virtual CString ItemFieldText(int fieldId) const = 0;
};

// One item per stock row of each material (sheet goods, dimensioned and rough lumber); a
// material without rows gives none.
class NestedIterator : public IteratorStrategy
{
public:
    bool IsDone() const override { return OuterAtEnd(); }
    void Next() override;
    CString FieldText(int fieldId) const override { return RowFieldText(fieldId); }

protected:
    virtual CString RowFieldText(int fieldId) const = 0;
    virtual bool OuterAtEnd() const = 0;
    virtual bool InnerAtEnd() const = 0;
    virtual void NextOuter() = 0;
    virtual void NextInner() = 0;
    virtual void ResetOuter() = 0;
    // Unless the material cursor is at the end: the row cursor to the current material's first row.
    virtual void ResetInner() = 0;

    // Stands on the first row of the first material that has rows; every constructor calls it.
    void First();

private:
    void SkipEmptyMaterials();
};
