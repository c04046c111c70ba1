#pragma once

// The raw-materials view manager as the tab's editors ask it: may the database be edited now.

class IMaterialsViewMgr
{
public:
    virtual ~IMaterialsViewMgr() = default;
    // Shows its own message when editing is refused, and may check the shared file out first.
    virtual bool EnsureEditable() = 0;
};
