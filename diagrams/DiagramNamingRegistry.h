#pragma once

#include "platform/core/CString.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CMilledPart;
class DisplayDiagram;
class IdenticalDiagramStack;
class OptTargetBase;

// Where a part is cut: one stack of a target with its number and its copies' numbers.
struct DiagramRef
{
    std::shared_ptr<OptTargetBase> Target;
    std::shared_ptr<IdenticalDiagramStack> Stack;
    int StackNumber = 0;
    int FirstCopyNumber = 0;
    int Count = 0;

    bool operator<(const DiagramRef& other) const { return StackNumber < other.StackNumber; }
};

// The names of one project's diagrams: letters per optimization target, numbers per stack and
// copy, and the diagrams each milled part lies on. Each document keeps its own; the open
// project's is the one the lists read, and opening or closing a project starts it afresh, so a
// document read on the side (a component project) never touches the open project's names.
class DiagramNamingRegistry
{
public:
    using TargetPtr = std::shared_ptr<OptTargetBase>;
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using RefSet = std::set<DiagramRef>;

    static constexpr int TbdText = 437;
    static constexpr int SkippedText = 438;
    static constexpr int HideLayoutDupesPref = 2034;
    static constexpr int MaxDiagramsListPref = 3086;
    static constexpr int DefaultMaxDiagramsList = 5;

    // The open project's registry.
    static DiagramNamingRegistry& GetInstance();
    // The document that becomes the open project installs its own; none installs an empty one.
    static void SetInstance(std::shared_ptr<DiagramNamingRegistry> registry);

    // Orders the targets (sheet goods before dimensioned lumber, by material name, thinnest
    // first) and names them A, B, ... in that order.
    void AssignTargetLetters(std::vector<TargetPtr>& targets);
    // Numbers the target's stacks (reordering them) and records the diagrams of its parts.
    void IndexResults(const TargetPtr& target, std::vector<StackPtr>& stacks);
    void ClearAll();
    // Forgets the diagrams of parts and the targets of stacks; the letters stay.
    void ClearDiagramIndex();

    TargetPtr GetTargetOfPart(const CMilledPart* part) const;
    // "TBD" for a target without letters.
    CString GetLetters(const TargetPtr& target) const;
    TargetPtr GetTargetOfStack(const StackPtr& stack);
    CString GetStackLetters(const StackPtr& stack);
    const RefSet& GetPartDiagrams(const CMilledPart* part) const;
    // "A1, A3" and ", ..." when more numbers are left out than the list may show.
    CString FormatDiagramList(const CString& letters, const RefSet& refs) const;
    // Where the part is cut, for the parts list: empty for rough lumber, the placeholder material
    // and a part without copies; "TBD" before its target is optimized; "Skipped" when nothing
    // of it could be placed or pinned.
    CString PartDiagramList(const CMilledPart* part) const;
    // The number of the copy among the copies of its target in the list (0 when it is not
    // among them), and how many those are.
    void NumberWithinTarget(const std::vector<std::shared_ptr<DisplayDiagram>>& copies,
                            const DisplayDiagram& copy, int& count, int& number);

private:
    std::map<const CMilledPart*, TargetPtr> m_partTargets;
    std::map<TargetPtr, CString> m_targetLetters;
    std::map<const CMilledPart*, RefSet> m_partDiagrams;
    std::map<StackPtr, TargetPtr> m_stackTargets;
};
