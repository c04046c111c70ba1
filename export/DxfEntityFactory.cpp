#include "export/DxfEntityFactory.h"

#include "export/DxfEntities.h"

void InstallDxfEntityFactory()
{
    // Any other kind is corrupt data; the parts model reports a null entity as a bad file.
    Dxf::DxfEntity::SetFactory([](int kind) -> std::shared_ptr<Dxf::DxfEntity> {
        if (kind == Dxf::CircleKind)
            return std::make_shared<Dxf::CircleEntity>();
        if (kind == Dxf::PolylineKind)
            return std::make_shared<Dxf::PolylineEntity>();
        return nullptr;
    });
}
