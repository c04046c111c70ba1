#pragma once

#include "import/ImportReportingToolBase.h"
#include "import/PartsImportFormat.h"

#include <map>
#include <memory>
#include <vector>

class CPartEx;
class ParsedFieldRecord;
class PartsImportContext;

enum class HydrationOutcome
{
    Created,
    SkippedZeroQuantity,
    // A field failed and the line does not claim this kind: the next kind is tried.
    NotThisKind,
    // A field failed although the line's material type claims this kind.
    Rejected
};

// Turns one import line into one part of a kind: collects a field per target field through the
// format's mappings, decides from the material type whether the line claims the kind, and sets the
// part field by field in ascending id until one refuses.
class PartHydratorBase
{
public:
    // Column flags: 0x8 always; the strict flag stops a blank or unknown material from becoming
    // the default or a new material.
    static constexpr int BaseFlags = 0x8;
    static constexpr int StrictFlag = 0x4;

    PartHydratorBase(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                     const ImportFieldMap& mappings);
    virtual ~PartHydratorBase() = default;
    PartHydratorBase(const PartHydratorBase&) = delete;
    PartHydratorBase& operator=(const PartHydratorBase&) = delete;

    struct Result
    {
        HydrationOutcome outcome = HydrationOutcome::NotThisKind;
        std::unique_ptr<CPartEx> part;
        ImportFailure failure;
        CString warning;
    };
    Result Hydrate(const ParsedFieldRecord& line);
    // The failure of a field of the line last hydrated, as the log reports a refused field.
    ImportFailure FailureOf(int id) const;

protected:
    virtual std::unique_ptr<CPartEx> CreatePart() = 0;
    virtual void PrepareFields() = 0;
    // The target fields the kind's list takes, in ascending id.
    virtual const std::vector<int>& ColumnIds() const = 0;
    // False when the field's value is refused.
    virtual bool ApplyField(int id, const CParseField& field) = 0;
    virtual void FinishPart() = 0;

    // The claim of the material type (field 11) and the strict flag.
    void Claim(bool claims, bool strict);
    const CParseField& Field(int id) const;
    bool IsStrict() const { return (m_columnFlags & StrictFlag) != 0; }

    PartsImportContext& m_context;
    PartsImportAdvancedOptions m_options;
    const ImportFieldMap& m_mappings;
    std::map<int, CParseField> m_fields;
    std::unique_ptr<CPartEx> m_part;
    HydrationOutcome m_outcome = HydrationOutcome::Created;
    CString m_warning;

private:
    void RecordFieldFailure(int id);

    int m_columnFlags = BaseFlags;
    ImportFailure m_failure;
};

// The largest amount (copies, quantity, hours) a part may hold; more is refused, read or merged.
inline constexpr double MaxImportedAmount = 2147483647.0;

// The shared rules of the fields every kind has.
namespace PartFieldRules
{
// A blank text keeps the default; a number with nothing after it is accepted.
bool ReadNumber(const CParseField& field, double& value);
} // namespace PartFieldRules
