#pragma once

class ArchiveWrapper;

// The proposal settings' block of the project file, after the optimization manager's. The document
// owns one; the proposals supply the real record.
class IProposalBlock
{
public:
    virtual ~IProposalBlock() = default;
    virtual void Serialize(ArchiveWrapper& ar) = 0;
};
