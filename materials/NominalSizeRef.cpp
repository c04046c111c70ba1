/*
 * Saves, loads and remaps a shared nominal size through the identity mapper, so that holders of
 * one size can go on sharing it.
 */
#include "materials/NominalSizeRef.h"

#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CNominalSize.h"

void SerializeNominalSizeRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                             std::shared_ptr<CNominalSize>& size)
{
    if (ar.IsStoring())
    {
        // Storing never changes the holder: a missing size is written as a default one.
        IdentityMapper::SerializeRef(ar, mapper, size ? size : NewNominalSize());
        return;
    }
    // The new default size passed here supplies the expected kind of object; the holder takes
    // whatever object the mapper returns, after the cast.
    const auto object = IdentityMapper::SerializeRef(ar, mapper, NewNominalSize());
    size = IdentityMapper::CastRef<CNominalSize>(ar, object);
}

void RemapNominalSizeRef(const std::shared_ptr<IdentityMapper>& mapper, std::shared_ptr<CNominalSize>& size)
{
    if (!size || size->IsDefaultPrototype())
        return;
    if (size->IsRemappedOnLockProject())
    {
        auto remapped = std::dynamic_pointer_cast<CNominalSize>(IdentityMapper::RemapRef(mapper, size));
        // A null result, or one of another class, leaves the holder with its present size.
        if (remapped)
            size = remapped;
        return;
    }
    size->KeepRef(mapper);
}
