/*
 * Turns import lines into new parts, merges equal ones and adds the result to the project through
 * commands. A line is offered to the milled, other-item and labor hydrators in turn, and accepted
 * parts wait in a list per kind until Commit. Commit first adds the planned sub-assemblies and
 * materials, then for each kind merges into current parts if the format asks for it and inserts
 * the rest. The report is told of lines as they are settled and of the merged and new counts
 * afterwards.
 */
#include "import/PartsImportEngine.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/ResourceText.h"
#include "import/ImportPrefs.h"
#include "import/PartsTargetFields.h"
#include "import/RawImportSource.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/LaborCommands.h"
#include "materials/MilledKindTraits.h"
#include "materials/OtherItemCommands.h"
#include "project/CPartEdit.h"
#include "project/PartCounts.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

namespace
{
constexpr int ImportScopeTextId = 4120;

// A copy of the fields a list described (the mappings go into the copy), or the built-in ones.
ImportFieldMap OrBuiltIn(const ImportFieldMap& described, ImportFieldMap (*builtIn)())
{
    return described.empty() ? builtIn() : CloneFieldMap(described);
}

ImportFieldMap FieldsWithMappings(ImportFieldMap fields, const ImportFieldMap& format)
{
    // Fields the format does not have keep their own mapping, and format fields without a
    // counterpart here are ignored. The material type is switched off just when it uses a default
    // and that default has no text.
    for (auto& [id, field] : fields)
        if (const auto found = format.find(id); found != format.end())
        {
            field->CopyMapping(*found->second);
            // The material type only decides the kind here, so it is read whenever it is mapped.
            if (id != PartsTargetField::MaterialKind)
                field->SetEnabled(found->second->IsEnabled());
            else
                field->SetEnabled(!found->second->UsesDefault() || found->second->HasDefaultText());
        }
    return fields;
}

// A DXF file named by a relative path in an import file lies beside that file, not in the
// program's working folder.
MilledPartHydrator::DxfReader DxfReaderBesideSource(MilledPartHydrator::DxfReader reader,
                                                    const std::shared_ptr<RawImportSource>& source)
{
    const auto* file = dynamic_cast<const TextFileImportSource*>(source.get());
    if (!reader || !file)
        return reader;
    // The folder is captured by value, so the returned reader does not need the source later. With
    // the import file D:\jobs\list.csv, plans\a.dxf is read as D:\jobs\plans\a.dxf; an import file
    // given without a folder leaves paths as they are.
    const std::filesystem::path folder = std::filesystem::path(file->GetPath().str()).parent_path();
    return [reader = std::move(reader), folder](const CString& path, DxfDrawing& outline) {
        const std::filesystem::path named(path.str());
        if (named.is_absolute() || folder.empty())
            return reader(path, outline);
        return reader(CString((folder / named).wstring()), outline);
    };
}

PartsImportAdvancedOptions MilledOptions(const PartsImportAdvancedOptions& options)
{
    // The preference replaces what the format holds for this one option, and only in the copy the
    // milled hydrator gets.
    PartsImportAdvancedOptions milled = options;
    milled.includeDxfIfAvailable = ImportPrefs::GetBool(PrefId::DxfImportIfAvailable, true);
    return milled;
}

// A cheap necessary condition of sameness, so duplicates are looked for among few parts.
CString SamenessKey(const CPartEx& part)
{
    // Parts that IsSame would call equal must get the same key, or the duplicate is missed; parts
    // sharing a key are still compared in full. The U+001F separators keep the pieces apart, so AB
    // with C differs from A with BC.
    CString key = part.GetOwnDescription();
    key += L'\x1F';
    if (part.GetSubAssemblyRef())
        key += part.GetSubAssemblyRef()->GetName();
    if (const auto* milled = dynamic_cast<const CMilledPart*>(&part))
    {
        CString sizes;
        sizes.Format(L"\x1F%.6f\x1F%.6f\x1F%.6f", milled->GetThickness().GetInches(),
                     milled->GetWidth().GetInches(), milled->GetLength().GetInches());
        key += sizes;
    }
    return key;
}

// Whether the merged amount stays within what a part may hold; the sum is taken in 64 bits or in
// double, so it cannot overflow on the way.
bool CanAddAmount(const CMilledPart& into, const CMilledPart& from)
{
    return static_cast<PartCount>(into.GetCopies()) + from.GetCopies() <= MaxCuttableCopies;
}

// Overload resolution prefers the plain function above for milled parts, so this one serves other
// items and labor.
template <class Part>
bool CanAddAmount(const Part& into, const Part& from)
{
    return into.GetAmount() + from.GetAmount() <= MaxImportedAmount;
}

void AddAmount(CMilledPart& into, const CMilledPart& from)
{
    // The int sum is taken without a check, so CanAddAmount must have passed for the same pair.
    into.SetCopies(into.GetCopies() + from.GetCopies());
}

template <class Part>
void AddAmount(Part& into, const Part& from)
{
    into.SetAmount(into.GetAmount() + from.GetAmount());
}

template <class Part>
struct ListOf;
template <>
struct ListOf<CMilledPart>
{
    static std::vector<CMilledPart*> Current(CPKRDoc& doc) { return doc.GetMilledParts().GetParts(); }
};
template <>
struct ListOf<CNonMilledPart>
{
    static std::vector<CNonMilledPart*> Current(CPKRDoc& doc) { return doc.GetOtherItems().GetParts(); }
};
template <>
struct ListOf<CLaborPart>
{
    static std::vector<CLaborPart*> Current(CPKRDoc& doc) { return doc.GetLaborParts().GetParts(); }
};
} // namespace

// The hydrator base keeps a reference to the field map it is given, not a copy, so the two merged
// maps are members that must be built before the hydrators and outlive them. The document pointer
// is dereferenced here and must not be null.
PartsImportEngine::PartsImportEngine(const PartsImportEngineArgs& args)
    : ImportEngineBase(args.source), m_target(args.target), m_format(args.format), m_report(args.report),
      m_otherItemFields(FieldsWithMappings(OrBuiltIn(args.target.otherItemFields, BuildNonMilledTargetFields),
                                           m_format->GetFieldMap())),
      m_laborFields(FieldsWithMappings(OrBuiltIn(args.target.laborFields, BuildLaborTargetFields),
                                       m_format->GetFieldMap())),
      m_context(*m_target.doc, m_target.materials),
      m_milled(m_context, MilledOptions(m_format->GetAdvancedOptions()), m_format->GetFieldMap(),
               DxfReaderBesideSource(m_target.dxfReader, args.source)),
      m_otherItems(m_context, m_format->GetAdvancedOptions(), m_otherItemFields),
      m_labor(m_context, m_format->GetAdvancedOptions(), m_laborFields)
{
}

PartsImportEngine::~PartsImportEngine() = default;

void PartsImportEngine::BeforeLines()
{
    m_report->SetFormat(m_format);
    m_report->SetSourceDescription(m_source->GetDescription());
    m_report->SetHeaderTexts(m_header);
}

ImportOptions PartsImportEngine::GetOptions() const
{
    return m_format->GetOptions();
}

// True means the line is settled, whether imported, skipped or reported as an error; false sends
// it on to the next kind. On false the refused field goes to kept if the caller passed one.
template <class Part>
bool PartsImportEngine::Offer(PartHydratorBase& hydrator, NewParts<Part>& parts,
                              const ParsedFieldRecord& line, int number, ImportFailure* kept)
{
    PartHydratorBase::Result result = hydrator.Hydrate(line);
    switch (result.outcome)
    {
    case HydrationOutcome::Created:
    {
        // The unchecked cast relies on ProcessLine pairing each hydrator with the list of its own
        // part type.
        std::unique_ptr<Part> part(static_cast<Part*>(result.part.release()));
        // An equal earlier line takes this one's amount, unless the sum would pass what a part holds.
        auto& same = parts.byKey[SamenessKey(*part)];
        const auto equal = std::find_if(same.begin(), same.end(),
                                        [&](const Part* earlier) { return earlier->IsSame(*part); });
        if (equal != same.end())
        {
            if (!CanAddAmount(**equal, *part))
            {
                // The earlier part keeps its amount and this whole line is refused under its
                // copies field, which the hydrator still holds from the Hydrate call above.
                m_report->ReportLineError(number, line, hydrator.FailureOf(PartsTargetField::Copies));
                return true;
            }
            // Lines with 2 and 3 copies of an equal part leave one part with 5, and both count as
            // imported. This line's own part is freed on return.
            AddAmount(**equal, *part);
        }
        else
        {
            // The index borrows the pointer while the list owns the part; growing the list moves
            // the unique_ptrs, not the parts, so the pointer stays valid.
            same.push_back(part.get());
            parts.parts.push_back(std::move(part));
        }
        m_report->CountImportedLine();
        if (!result.warning.IsEmpty())
            m_report->LogDxfFailure(number, line);
        return true;
    }
    case HydrationOutcome::SkippedZeroQuantity:
        m_report->LogZeroCopiesSkipped(number, line);
        return true;
    case HydrationOutcome::Rejected:
        m_report->ReportLineError(number, line, result.failure);
        return true;
    case HydrationOutcome::NotThisKind:
        if (kept)
            *kept = result.failure;
        return false;
    }
    return false;
}

void PartsImportEngine::ProcessLine(const ParsedFieldRecord& line, int number)
{
    // If no kind takes the line, the log shows why the milled attempt failed; the other two
    // reasons are dropped.
    ImportFailure milledFailure;
    if (Offer(m_milled, m_newMilled, line, number, &milledFailure))
        return;
    if (Offer(m_otherItems, m_newOtherItems, line, number, nullptr))
        return;
    if (Offer(m_labor, m_newLabor, line, number, nullptr))
        return;
    m_report->ReportLineError(number, line, milledFailure);
}

// The indexes hold borrowed pointers to parts that Commit gives away, so they must not be used
// past this point.
void PartsImportEngine::AfterLines()
{
    // Equal lines were merged as they came.
    m_newMilled.byKey.clear();
    m_newOtherItems.byKey.clear();
    m_newLabor.byKey.clear();
}

void PartsImportEngine::AddPlannedObjects()
{
    CmdHistory& history = GetCmdHistory();
    // The sets let an object shared by several parts be added once. Accepted parts alone are
    // walked, so a name planned just by a refused line is not added.
    std::set<std::shared_ptr<CSubAssembly>> subAssemblies;
    std::set<const void*> materials;
    const auto addSubAssembly = [&](const CPartEx& part) {
        const auto& subAssembly = part.GetSubAssemblyRef();
        // A part without a sub-assembly passes null, which equals no planned entry.
        if (m_context.IsPlanned(subAssembly) && subAssemblies.insert(subAssembly).second)
            history.Execute(std::make_shared<CSANew>(subAssembly));
    };
    for (const auto& part : m_newMilled.parts)
    {
        addSubAssembly(*part);
        const auto& material = part->GetOwnMaterial();
        if (!material || !m_context.IsPlanned(material.get()) || !materials.insert(material.get()).second)
            continue;
        if (auto sheet = std::dynamic_pointer_cast<CSheetGoodEx>(material))
            history.Execute(std::make_shared<CSheetGoodNew>(sheet));
        else if (auto dim = std::dynamic_pointer_cast<CDimLumber>(material))
            history.Execute(std::make_shared<CDimLumberNew>(dim));
        else if (auto rough = std::dynamic_pointer_cast<CRoughLumber>(material))
            history.Execute(std::make_shared<CRoughLumberNew>(rough));
    }
    for (const auto& part : m_newOtherItems.parts)
    {
        addSubAssembly(*part);
        const auto material = part->GetMaterial();
        if (material && m_context.IsPlanned(material.get()) && materials.insert(material.get()).second)
            history.Execute(std::make_shared<CNonMilledMaterialNew>(material));
    }
    for (const auto& part : m_newLabor.parts)
    {
        addSubAssembly(*part);
        const auto material = part->GetMaterial();
        if (material && m_context.IsPlanned(material.get()) && materials.insert(material.get()).second)
            history.Execute(std::make_shared<CLaborMaterialNew>(material));
    }
}

template <class Part>
int PartsImportEngine::MergeAndPaste(std::vector<std::unique_ptr<Part>>& parts, std::vector<Part*> current,
                                     bool& changed)
{
    if (parts.empty())
        return 0;
    CmdHistory& history = GetCmdHistory();
    int merged = 0;
    if (m_format->GetAdvancedOptions().combineWithCurrent)
    {
        std::unordered_map<CString, std::vector<Part*>> byKey;
        for (Part* part : current)
            byKey[SamenessKey(*part)].push_back(part);
        std::vector<std::unique_ptr<Part>> remaining;
        for (auto& part : parts)
        {
            Part* same = nullptr;
            // A part whose amount the current one cannot take stays a part of its own.
            if (const auto found = byKey.find(SamenessKey(*part)); found != byKey.end())
                for (Part* candidate : found->second)
                    if (part->IsSame(*candidate) && CanAddAmount(*candidate, *part))
                    {
                        same = candidate;
                        break;
                    }
            if (!same)
            {
                remaining.push_back(std::move(part));
                continue;
            }
            // The sum goes into the imported part, since that is the one handed to the edit: 4
            // current and 3 imported copies make it 7. It takes over the current part's ID and
            // component so that these are not replaced by the imported ones.
            AddAmount(*part, *same);
            part->SetPartID(same->GetPartID());
            part->SetComponent(same->GetComponent());
            // release gives the part to the command and leaves a null in parts; replacing the list
            // below with the remaining parts drops those nulls.
            history.Execute(std::make_shared<CPartEdit>(same, part.release()));
            ++merged;
            changed = true;
        }
        parts = std::move(remaining);
    }
    if (!parts.empty())
    {
        std::vector<Part*> pasted;
        pasted.reserve(parts.size());
        // Numbers go on from the size of the list before the import: with 5 current parts, two new
        // ones get 6 and 7. Merging does not change that count.
        int number = static_cast<int>(current.size());
        for (auto& part : parts)
        {
            part->GetPartID().SetNumber(++number);
            pasted.push_back(part.release());
        }
        parts.clear();
        history.Execute(std::make_shared<CPartInsert<Part>>(std::move(pasted)));
        changed = true;
    }
    return merged;
}

int PartsImportEngine::Commit()
{
    // Returns before the undo scope is opened, so an import without parts executes no command.
    if (m_newMilled.parts.empty() && m_newOtherItems.parts.empty() && m_newLabor.parts.empty())
    {
        m_report->SetMergedCounts(0, 0, 0);
        return NothingImported;
    }
    const auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(ImportScopeTextId));
    // Must come before the parts are merged or inserted: they already point to these objects, and
    // MergeAndPaste empties the lists this call walks.
    AddPlannedObjects();
    CPKRDoc& doc = *m_target.doc;
    bool changed = false;
    // The new counts are taken before the lists are handed to their commands.
    m_newCounts = {static_cast<int>(m_newMilled.parts.size()), static_cast<int>(m_newOtherItems.parts.size()),
                   static_cast<int>(m_newLabor.parts.size())};
    const int mergedMilled = MergeAndPaste(m_newMilled.parts, ListOf<CMilledPart>::Current(doc), changed);
    const int mergedOther =
        MergeAndPaste(m_newOtherItems.parts, ListOf<CNonMilledPart>::Current(doc), changed);
    const int mergedLabor = MergeAndPaste(m_newLabor.parts, ListOf<CLaborPart>::Current(doc), changed);
    m_report->SetMergedCounts(mergedMilled, mergedOther, mergedLabor);
    // The counts taken above include the merged parts: 10 milled parts with 3 merged leave 7 new.
    m_newCounts[0] -= mergedMilled;
    m_newCounts[1] -= mergedOther;
    m_newCounts[2] -= mergedLabor;
    return changed ? Imported : NothingImported;
}

void PartsImportEngine::ReportSummary()
{
    // To be called after Commit, which takes the merged parts out of these counts.
    m_report->SetNewCounts(m_newCounts[0], m_newCounts[1], m_newCounts[2]);
}
