#pragma once

#include <memory>

class CMilledMaterial;
class CNonMilledMaterial;
class CLaborMaterial;
class IBandingMaterial;
class IOptimizableMaterial;
class IOptimizableSize;
class PinnedItemsRegistry;

// The raw-materials database's counterpart of a material a part holds: the material itself when
// it is the default of its kind; the default for an empty or "Not Specified" name; the database's
// material of the same kind and name; otherwise the material itself, added to the database by an
// undoable new-material command run through the command history.
std::shared_ptr<CMilledMaterial> RelinkMilledMaterial(const std::shared_ptr<CMilledMaterial>& material);
// For a part with copies on pinned diagrams: the database's material of the same pin identity
// first, then as RelinkMilledMaterial.
std::shared_ptr<CMilledMaterial> RelinkPinnedMilledMaterial(const std::shared_ptr<CMilledMaterial>& material,
                                                            bool pinned);
std::shared_ptr<CNonMilledMaterial>
RelinkNonMilledMaterial(const std::shared_ptr<CNonMilledMaterial>& material);
std::shared_ptr<CLaborMaterial> RelinkLaborMaterial(const std::shared_ptr<CLaborMaterial>& material);
// The database's banding of the material's name; a missing one is added to the database, through
// an undoable command when asked.
std::shared_ptr<IBandingMaterial>
FindOrCreateBandingMaterial(const std::shared_ptr<IBandingMaterial>& banding, bool throughCommand);

// The database's counterpart of a sheet good or dimensioned lumber that stock of a diagram names,
// found or added as RelinkPinnedMilledMaterial does for a pinned part's material; it carries a pin
// identity. Without a database, or for a material of no milled kind, the material itself.
std::shared_ptr<IOptimizableMaterial>
FindOrAddDatabaseMaterial(const std::shared_ptr<IOptimizableMaterial>& material);
// The database material's row for that stock row: the row itself when the material holds it, else
// its row of the same pin identity, else its first row equal in every value, else the row added to
// it through a row command. It carries a pin identity. A built-in "Not Specified" material or one
// outside the database is never given rows: the row itself is answered.
std::shared_ptr<IOptimizableSize> FindOrAddSizeCostRow(const std::shared_ptr<IOptimizableMaterial>& material,
                                                       const std::shared_ptr<IOptimizableSize>& row);

// What an unlocked project's settings keep for a material or banding choice: one that a pinned
// diagram uses is found by its pin identity first; any other, and a pinned one not found so, is the
// database's of its name, added to the database when missing.
std::shared_ptr<CMilledMaterial> ResolveMaterialForUnlock(const std::shared_ptr<CMilledMaterial>& material,
                                                          const PinnedItemsRegistry& registry);
std::shared_ptr<IBandingMaterial> ResolveBandingForUnlock(const std::shared_ptr<IBandingMaterial>& banding,
                                                          const PinnedItemsRegistry& registry);
