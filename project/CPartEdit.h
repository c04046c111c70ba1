#pragma once

#include "commands/CommandBase.h"

#include <memory>

class CPartEx;
class IPartsDoc;

// Replaces a part's data by an edited copy; undo puts back a snapshot of the whole part.
class CPartEdit : public CommandBase
{
public:
    // Takes the edited copy, which must be of the part's class.
    CPartEdit(CPartEx* part, CPartEx* edited);
    ~CPartEdit() override;

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

    CPartEx* GetPart() const { return m_part; }
    const CPartEx& GetEdited() const { return *m_edited; }

private:
    struct HintWords
    {
        uint64_t flags;
        uint64_t extraFlags;
    };
    CPartEdit(CPartEx* part, CPartEx* edited, HintWords words);
    IPartsDoc& PartsDoc() const;

    CPartEx* m_part;
    std::unique_ptr<CPartEx> m_edited;
    std::unique_ptr<CPartEx> m_snapshot;
};

// The parts document of a command's document; a document that offers no part operations is
// a programming error (std::logic_error).
IPartsDoc& GetPartsDoc(const CommandBase& command);
