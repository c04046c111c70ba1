#pragma once

// fhvm: the view-model base of dialogs that lower layers open through an interface (the
// import wizard, the raw-materials export), made by name through the ViewFactoryRegistry.
namespace fhvm
{
class IView
{
public:
    virtual ~IView() = default;
};
} // namespace fhvm
