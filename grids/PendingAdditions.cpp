/*
 * Runs the commands that create new sub-assemblies and materials, either at once or after a hold.
 * Between Hold and Commit the additions wait in a map, with their order kept beside it, and asking
 * again for a held name returns the same object. Commit runs the waiting commands in that order;
 * Discard drops them unrun.
 */
#include "grids/PendingAdditions.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "document/SubAssemblyCommands.h"
#include "materials/CMaterialEx.h"

namespace
{
// Sub-assemblies are keyed apart from every material kind.
constexpr int SubAssemblyKey = 0;
} // namespace

PendingAdditions::~PendingAdditions() = default;

// Names match ignoring case, but only within a kind: kind 0 with "Base" gives "0:base".
CString PendingAdditions::Key(int kind, const CString& name)
{
    CString key;
    key.Format(L"%d:", kind);
    CString lower(name);
    return key + lower.MakeLower();
}

std::shared_ptr<CSubAssembly> PendingAdditions::SubAssemblyNamed(const SubAssemblyList& project,
                                                                 const CString& name)
{
    if (auto found = FindSubAssemblyByName(project, name))
        return found;
    const CString key = Key(SubAssemblyKey, name);
    if (const auto held = m_held.find(key); held != m_held.end())
        return held->second.subAssembly;
    auto subAssembly = std::make_shared<CSubAssembly>(name);
    Add(key, {subAssembly, nullptr});
    return subAssembly;
}

std::shared_ptr<CMaterialEx>
PendingAdditions::NewMaterial(int kind, const CString& name,
                              const std::function<std::shared_ptr<CMaterialEx>()>& make)
{
    const CString key = Key(kind, name);
    if (const auto held = m_held.find(key); held != m_held.end())
        return held->second.material;
    // Called only when no such key is held; a null result is returned but not added.
    auto material = make();
    if (material)
        Add(key, {nullptr, material});
    return material;
}

void PendingAdditions::Add(const CString& key, Addition addition)
{
    if (!m_holding)
    {
        Run(addition);
        return;
    }
    // Both callers look the key up first, so it enters the order once and Commit runs it once.
    m_order.push_back(key);
    m_held.emplace(key, std::move(addition));
}

void PendingAdditions::Run(const Addition& addition)
{
    std::shared_ptr<CommandBase> command;
    if (addition.subAssembly)
        command = std::make_shared<CSANew>(addition.subAssembly);
    else if (addition.material)
        command = addition.material->CreateNewCommand(addition.material);
    if (!command)
        return;
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}

void PendingAdditions::Hold()
{
    // Additions left from an earlier hold are dropped, not run.
    Discard();
    m_holding = true;
}

void PendingAdditions::Commit()
{
    // Taken out before Discard clears the members and ends the hold, so Add no longer queues while
    // these commands run.
    const auto held = std::move(m_held);
    const auto order = std::move(m_order);
    Discard();
    for (const CString& key : order)
        Run(held.at(key));
}

void PendingAdditions::Discard()
{
    m_held.clear();
    m_order.clear();
    m_holding = false;
}
