/*
 * Names diagrams by their target's letters and a stack or copy number, and answers which diagrams
 * a milled part lies on. AssignTargetLetters gives the letters; IndexResults records the parts,
 * stacks and numbers of one target per call; PartDiagramList joins the two into text. The maps
 * hold targets and stacks by shared pointer, so these stay alive until their entries are cleared.
 * A target without letters, or a stack that was not indexed, gets the TBD text.
 */
#include "diagrams/DiagramNamingRegistry.h"

#include "diagrams/DiagramOrders.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/ColumnLetterTable.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialPrefs.h"
#include "optimize/OptTargetBase.h"

#include <algorithm>

namespace
{
std::shared_ptr<DiagramNamingRegistry>& Current()
{
    static std::shared_ptr<DiagramNamingRegistry> registry = std::make_shared<DiagramNamingRegistry>();
    return registry;
}

CString MaterialNameOf(const OptTargetBase& target)
{
    CString name;
    target.GetMaterialName(name);
    return name;
}

constexpr int RoughLumberKind = 1;
const CString ListSeparator = L", ";
const CString MoreText = L", ...";
}

DiagramNamingRegistry& DiagramNamingRegistry::GetInstance()
{
    return *Current();
}

// Replacing the registry can destroy the old one, so a reference from an earlier GetInstance must
// not be kept across this call.
void DiagramNamingRegistry::SetInstance(std::shared_ptr<DiagramNamingRegistry> registry)
{
    Current() = registry ? std::move(registry) : std::make_shared<DiagramNamingRegistry>();
}

void DiagramNamingRegistry::AssignTargetLetters(std::vector<TargetPtr>& targets)
{
    targets.erase(std::remove(targets.begin(), targets.end(), nullptr), targets.end());
    // The sorts run from the weakest key to the strongest. Each is stable, so the kind decides
    // first, then the name, then the thickness.
    std::stable_sort(targets.begin(), targets.end(), [](const TargetPtr& a, const TargetPtr& b) {
        return a->GetThickness().IsLess(b->GetThickness());
    });
    std::stable_sort(targets.begin(), targets.end(), [](const TargetPtr& a, const TargetPtr& b) {
        return MaterialNameOf(*a).str() < MaterialNameOf(*b).str();
    });
    std::stable_sort(targets.begin(), targets.end(), [](const TargetPtr& a, const TargetPtr& b) {
        return a->GetMaterialKind() > b->GetMaterialKind();
    });
    m_targetLetters.clear();
    for (size_t i = 0; i < targets.size(); ++i)
        m_targetLetters[targets[i]] = ColumnLetterTable::GetName(static_cast<int>(i + 1));
}

void DiagramNamingRegistry::IndexResults(const TargetPtr& target, std::vector<StackPtr>& stacks)
{
    if (target)
        for (CMilledPart* part : target->GetParts())
        {
            // Dropping the part's old references keeps the stacks of an earlier result out of its
            // list when the target is indexed again.
            m_partDiagrams.erase(part);
            m_partTargets[part] = target;
        }
    // Ordering also removes null stacks, which the loop below relies on.
    OrderDiagramStacks(stacks);
    int stackNumber = 0;
    // Stacks of 3 and 2 copies get the stack numbers 1 and 2 and start at the copy numbers 1 and
    // 4.
    int copyNumber = 1;
    for (const auto& stack : stacks)
    {
        ++stackNumber;
        const DiagramRef ref{target, stack, stackNumber, copyNumber, stack->GetCount()};
        copyNumber += stack->GetCount();
        // References compare by stack number, so a part drawn several times on one stack is
        // recorded once.
        for (const CMilledPart* part : stack->GetParts())
            m_partDiagrams[part].insert(ref);
        m_stackTargets[stack] = target;
    }
}

void DiagramNamingRegistry::ClearAll()
{
    m_partTargets.clear();
    m_targetLetters.clear();
    m_partDiagrams.clear();
    m_stackTargets.clear();
}

void DiagramNamingRegistry::ClearDiagramIndex()
{
    m_partDiagrams.clear();
    m_stackTargets.clear();
}

DiagramNamingRegistry::TargetPtr DiagramNamingRegistry::GetTargetOfPart(const CMilledPart* part) const
{
    auto found = m_partTargets.find(part);
    return found == m_partTargets.end() ? nullptr : found->second;
}

CString DiagramNamingRegistry::GetLetters(const TargetPtr& target) const
{
    auto found = m_targetLetters.find(target);
    if (found == m_targetLetters.end() || found->second.IsEmpty())
        return GetResourceText(TbdText);
    return found->second;
}

DiagramNamingRegistry::TargetPtr DiagramNamingRegistry::GetTargetOfStack(const StackPtr& stack)
{
    // The index operator adds an entry with a null target for an unknown stack, so this lookup can
    // change the map.
    return m_stackTargets[stack];
}

CString DiagramNamingRegistry::GetStackLetters(const StackPtr& stack)
{
    return GetLetters(GetTargetOfStack(stack));
}

const DiagramNamingRegistry::RefSet& DiagramNamingRegistry::GetPartDiagrams(const CMilledPart* part) const
{
    static const RefSet none;
    auto found = m_partDiagrams.find(part);
    return found == m_partDiagrams.end() ? none : found->second;
}

CString DiagramNamingRegistry::FormatDiagramList(const CString& letters, const RefSet& refs) const
{
    if (refs.empty())
        return CString();
    std::vector<int> numbers;
    const bool stacksOnly = MaterialPrefs::GetBool(HideLayoutDupesPref, true);
    for (const DiagramRef& ref : refs)
    {
        // Stack 2 with two copies starting at copy 4 adds the number 2 here, or 4 and 5 when
        // copies are listed.
        if (stacksOnly)
            numbers.push_back(ref.StackNumber);
        else
            for (int i = 0; i < ref.Count; ++i)
                numbers.push_back(ref.FirstCopyNumber + i);
    }
    // At least one number is shown whatever the preference says; a negative limit would turn into
    // a huge size_t below.
    const int most = std::max(1, MaterialPrefs::GetInt(MaxDiagramsListPref, DefaultMaxDiagramsList));
    CString text;
    const size_t shown = std::min(numbers.size(), static_cast<size_t>(most));
    for (size_t i = 0; i < shown; ++i)
    {
        if (i > 0)
            text += ListSeparator;
        CString name;
        name.Format(L"%ls%d", letters.GetString(), numbers[i]);
        text += name;
    }
    if (shown < numbers.size())
        text += MoreText;
    return text;
}

CString DiagramNamingRegistry::PartDiagramList(const CMilledPart* part) const
{
    if (!part || MilledPartFacts::GetEffectiveMaterialKind(part) == RoughLumberKind ||
        MilledPartFacts::HasPlaceholderMaterial(part) || MilledPartFacts::GetTotalCopies(part) == 0)
        return CString();
    const TargetPtr target = GetTargetOfPart(part);
    // This comes before the skipped test, so a part is not called skipped while its target is
    // still to be optimized.
    if (!target || !target->IsOptimized())
        return GetResourceText(TbdText);
    if (MilledPartFacts::IsWhollyUnplaced(part))
        return GetResourceText(SkippedText);
    return FormatDiagramList(GetLetters(target), GetPartDiagrams(part));
}

void DiagramNamingRegistry::NumberWithinTarget(const std::vector<std::shared_ptr<DisplayDiagram>>& copies,
                                               const DisplayDiagram& copy, int& count, int& number)
{
    count = 0;
    number = 0;
    const TargetPtr target = GetTargetOfStack(copy.GetStack());
    for (const auto& other : copies)
    {
        if (!other || GetTargetOfStack(other->GetStack()) != target)
            continue;
        ++count;
        // The copy is recognised by its address. For copies of targets X, Y and X, the third gets
        // number 2 of 2.
        if (other.get() == &copy)
            number = count;
    }
}
