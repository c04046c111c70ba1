#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"
#include "platform/core/Geometry.h"

#include <memory>

class CBitmap;
class CXTPImageManagerPrivate;

// The icons of the commands, by command (or icon) id and width. A bitmap strip is cut into
// square-ish cells of the given size, one per id in order; pixels of the mask colour (magenta,
// RGB 255, 0, 255) become transparent in a wholly opaque picture.
class CXTPImageManager
{
public:
    CXTPImageManager();
    ~CXTPImageManager();
    CXTPImageManager(const CXTPImageManager&) = delete;
    CXTPImageManager& operator=(const CXTPImageManager&) = delete;

    // The ids of a tool-bar resource (separators skipped) take the cells of the bitmap, whose
    // height is the icon size.
    BOOL SetIcons(UINT nIDResourceToolBar, UINT nIDResourceBitmap, XTPImageState imageState = xtpImageNormal);
    BOOL SetIcons(UINT nIDResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                  XTPImageState imageState = xtpImageNormal);
    BOOL SetIcons(const CBitmap& bitmap, const UINT* pCommands, int nCount, CSize szIcon,
                  XTPImageState imageState = xtpImageNormal);
    BOOL HasIcon(UINT nCommand, int nWidth) const;
    // Gives the command nTo the icon of nFrom at that width; FALSE when nFrom has none.
    BOOL CopyIcon(UINT nFrom, UINT nTo, int nWidth);
    void RemoveIcon(UINT nCommand);
    void RemoveAll();

    CXTPImageManagerPrivate* GetPrivate() const { return d.get(); }

private:
    std::unique_ptr<CXTPImageManagerPrivate> d;
};
