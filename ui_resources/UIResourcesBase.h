#pragma once

#include <memory>

class CFont;

// What code below the windows asks of the program-wide fonts and pens (UIResources).
class UIResourcesBase
{
public:
    UIResourcesBase() = default;
    UIResourcesBase(const UIResourcesBase&) = delete;
    UIResourcesBase& operator=(const UIResourcesBase&) = delete;
    virtual ~UIResourcesBase() = default;

    // Makes the three banding pens again from the banding colour preferences.
    virtual void RefreshBandingPens() = 0;
    virtual CFont& GetGridItalicFont() = 0;
    virtual CFont& GetGridFont() = 0;
};

// The program-wide resources once UIResources::Instance has made them; null before.
std::shared_ptr<UIResourcesBase> GetSharedUIResourcesBase();
