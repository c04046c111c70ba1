#pragma once

#include <memory>

class CMilledMaterial;
class IBandingMaterial;

// What parts ask of the open project's settings: the primary and secondary materials and
// bandings that material mode 1 and 2 and banding edges in Primary and Secondary mode stand for.
// The project settings implement it and install the open project's as the current one.
class IProjectMaterialRoles
{
public:
    virtual ~IProjectMaterialRoles() = default;

    virtual std::shared_ptr<CMilledMaterial> GetPrimaryMaterial() const = 0;
    virtual std::shared_ptr<CMilledMaterial> GetSecondaryMaterial() const = 0;
    virtual std::shared_ptr<IBandingMaterial> GetPrimaryBanding() const = 0;
    virtual std::shared_ptr<IBandingMaterial> GetSecondaryBanding() const = 0;
};

// The current project's roles (not owned), or null while no project installs them; parts then
// resolve mode 1 and 2 to nothing.
const IProjectMaterialRoles* GetCurrentProjectMaterialRoles();
// Installs the roles and answers the ones installed before.
const IProjectMaterialRoles* SetCurrentProjectMaterialRoles(const IProjectMaterialRoles* roles);

// Simple roles held by value, for the project settings' stand-ins and for tests.
class ProjectMaterialRoles : public IProjectMaterialRoles
{
public:
    std::shared_ptr<CMilledMaterial> GetPrimaryMaterial() const override { return primaryMaterial; }
    std::shared_ptr<CMilledMaterial> GetSecondaryMaterial() const override { return secondaryMaterial; }
    std::shared_ptr<IBandingMaterial> GetPrimaryBanding() const override { return primaryBanding; }
    std::shared_ptr<IBandingMaterial> GetSecondaryBanding() const override { return secondaryBanding; }

    std::shared_ptr<CMilledMaterial> primaryMaterial;
    std::shared_ptr<CMilledMaterial> secondaryMaterial;
    std::shared_ptr<IBandingMaterial> primaryBanding;
    std::shared_ptr<IBandingMaterial> secondaryBanding;
};
