/*
 * Runs one import line through a kind's own rules and hands back the part with an outcome. Hydrate
 * resets the state, collects a field per mapping, lets the kind prepare, then applies fields until
 * one is refused. m_outcome carries the verdict between these steps: Claim sets it ahead of time,
 * RecordFieldFailure reads it, and FinishPart has the last word. The collected fields remain until
 * the next line, which is what FailureOf relies on.
 */
#include "import/PartHydratorBase.h"

#include "import/ParsedFieldRecord.h"
#include "project/CPartEx.h"

#include <cmath>
#include <cwchar>
#include <iterator>

PartHydratorBase::PartHydratorBase(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                                   const ImportFieldMap& mappings)
    : m_context(context), m_options(options), m_mappings(mappings)
{
}

const CParseField& PartHydratorBase::Field(int id) const
{
    static const CParseField empty;
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? empty : found->second;
}

void PartHydratorBase::Claim(bool claims, bool strict)
{
    // Rejected is set before any field has failed; it stands if one then does, and Hydrate puts
    // Created back if none does.
    if (claims)
        m_outcome = HydrationOutcome::Rejected;
    if (strict)
        m_columnFlags |= StrictFlag;
}

PartHydratorBase::Result PartHydratorBase::Hydrate(const ParsedFieldRecord& line)
{
    m_part = CreatePart();
    m_warning.Empty();
    m_failure = ImportFailure();
    m_outcome = HydrationOutcome::Created;
    m_columnFlags = BaseFlags;

    // Entries are overwritten, not rebuilt, so a long import does not remake the map per line.
    for (auto it = m_fields.begin(); it != m_fields.end();)
        it = m_mappings.count(it->first) ? std::next(it) : m_fields.erase(it);
    for (const auto& [id, mapping] : m_mappings)
    {
        if (mapping->IsEnabled())
            m_fields[id] = mapping->MakeField(line);
        else
            m_fields[id] = CParseField(mapping->GetDefaultText(), NotImported);
    }
    // All fields are in place by now, and the outcome and flags are reset, so a Claim made from
    // here on holds for this line.
    PrepareFields();

    bool applied = true;
    for (int id : ColumnIds())
        if (!ApplyField(id, Field(id)))
        {
            RecordFieldFailure(id);
            applied = false;
            break;
        }
    if (applied)
    {
        // A claim may have left Rejected here, so it is cleared before FinishPart, which may still
        // change the outcome.
        m_outcome = HydrationOutcome::Created;
        FinishPart();
    }

    Result result;
    result.outcome = m_outcome;
    result.part = std::move(m_part);
    result.failure = m_failure;
    result.warning = m_warning;
    return result;
}

ImportFailure PartHydratorBase::FailureOf(int id) const
{
    const auto mapping = m_mappings.find(id);
    const CParseField& field = Field(id);
    ImportFailure failure;
    failure.caption = mapping != m_mappings.end() ? mapping->second->GetCaption() : CString();
    failure.text = field.m_text;
    failure.hasDefault = mapping != m_mappings.end() && mapping->second->HasDefaultText();
    failure.status = field.GetStatus();
    return failure;
}

void PartHydratorBase::RecordFieldFailure(int id)
{
    m_failure = FailureOf(id);
    if (m_outcome == HydrationOutcome::Created)
        m_outcome = HydrationOutcome::NotThisKind;
}

namespace PartFieldRules
{
bool ReadNumber(const CParseField& field, double& value)
{
    if (field.HasNumber())
    {
        value = field.m_number;
        return std::isfinite(value);
    }
    // Trimmed first so that trailing blanks pass the end check: 12 with blanks around it reads as
    // 12, while 12 in is refused.
    CString text = field.m_text;
    text.Trim();
    if (text.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    const double read = std::wcstod(text.GetString(), &end);
    if (!end || *end != L'\0' || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
} // namespace PartFieldRules
