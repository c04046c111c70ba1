#pragma once

// The shared pens that draw banding, which follow the banding colour preferences. The program's
// session gives them to the settings edits it makes; the pens themselves live above this level.
class IBandingPens
{
public:
    virtual ~IBandingPens() = default;
    // Makes the pens again from the colour preferences, when they exist.
    virtual void RecreateBandingPens() = 0;
};
