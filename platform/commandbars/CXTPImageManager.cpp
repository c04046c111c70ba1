/*
 * Cuts bitmap strips into cells and stores each one under its command id, width and state. The
 * resource forms of SetIcons load a bitmap and hand it to the form that does the cutting. Icon
 * later reads the same map to build a QIcon with one picture for each state found. HasIcon and
 * CopyIcon need the exact width, whereas Icon settles for the nearest and scales it.
 */
#include "platform/commandbars/CXTPImageManager.h"

#include "platform/commandbars/CXTPToolBar.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtGdi.h"

#include <QPixmap>

#include <cstdlib>
#include <vector>

namespace
{

constexpr std::pair<XTPImageState, QIcon::Mode> IconModes[] = {
    {xtpImageNormal, QIcon::Normal},
    {xtpImageDisabled, QIcon::Disabled},
    {xtpImageHot, QIcon::Active},
    {xtpImageChecked, QIcon::Selected},
};

} // namespace

QIcon CXTPImageManagerPrivate::Icon(UINT nCommand, int nWidth) const
{
    QIcon icon;
    for (const auto& [state, mode] : IconModes)
    {
        const QImage* best = nullptr;
        int bestDistance = 0;
        for (const auto& [key, image] : images)
        {
            const auto& [id, width, imageState] = key;
            if (id != nCommand || imageState != state)
                continue;
            // The nearest width wins, and a tie keeps the image met first: for 24, stored widths
            // 16 and 32 are both 8 away, and the second does not replace the first.
            const int distance = std::abs(width - nWidth);
            if (!best || distance < bestDistance)
            {
                best = &image;
                bestDistance = distance;
            }
        }
        // A state without an image adds nothing, which leaves Qt to derive its look from the
        // pictures the icon does have.
        if (!best)
            continue;
        // A width of 0 or less means no scaling; otherwise the height follows the width in
        // proportion.
        const QImage picture = best->width() == nWidth || nWidth <= 0
                                   ? *best
                                   : best->scaledToWidth(nWidth, Qt::SmoothTransformation);
        icon.addPixmap(QPixmap::fromImage(picture), mode);
    }
    return icon;
}

CXTPImageManager::CXTPImageManager() : d(std::make_unique<CXTPImageManagerPrivate>()) {}

CXTPImageManager::~CXTPImageManager() = default;

BOOL CXTPImageManager::SetIcons(UINT nIDResourceToolBar, UINT nIDResourceBitmap, XTPImageState imageState)
{
    const auto buttons = FindToolBarTemplate(nIDResourceToolBar);
    CBitmap bitmap;
    if (!buttons || !bitmap.LoadBitmap(nIDResourceBitmap))
        return FALSE;
    std::vector<UINT> commands;
    // Separators (id 0) have no cell in the strip: for the buttons 5, 0, 7, command 5 takes the
    // first cell and 7 the second.
    for (UINT id : *buttons)
        if (id != 0)
            commands.push_back(id);
    // Cells are taken as square, so a strip 16 pixels high is cut every 16 pixels.
    const int side = bitmap.GetSize().cy;
    return SetIcons(bitmap, commands.data(), static_cast<int>(commands.size()), CSize(side, side),
                    imageState);
}

BOOL CXTPImageManager::SetIcons(UINT nIDResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                XTPImageState imageState)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nIDResourceBitmap))
        return FALSE;
    return SetIcons(bitmap, pCommands, nCount, szIcon, imageState);
}

BOOL CXTPImageManager::SetIcons(const CBitmap& bitmap, const UINT* pCommands, int nCount, CSize szIcon,
                                XTPImageState imageState)
{
    const QImage strip = pkui::MaskedBitmapImage(bitmap);
    // A null command array is accepted only with a count of 0, which stores nothing and succeeds.
    if (strip.isNull() || szIcon.cx <= 0 || szIcon.cy <= 0 || nCount < 0 || (nCount > 0 && !pCommands))
        return FALSE;
    BOOL allFitted = TRUE;
    for (int i = 0; i < nCount; ++i)
    {
        const int x = i * szIcon.cx;
        // In a strip 40 wide with cells of 16, the first two end at 16 and 32, but the third would
        // end at 48. The loop stops there and returns FALSE, and the two icons already cut stay
        // stored.
        if (x + szIcon.cx > strip.width() || szIcon.cy > strip.height())
        {
            allFitted = FALSE;
            break;
        }
        // An image already stored for the same id, width and state is replaced; copy gives the
        // cell its own pixels, independent of the strip.
        d->images[{pCommands[i], szIcon.cx, imageState}] = strip.copy(x, 0, szIcon.cx, szIcon.cy);
    }
    return allFitted;
}

BOOL CXTPImageManager::HasIcon(UINT nCommand, int nWidth) const
{
    // Only the normal state counts, so a command with nothing but a disabled picture has no icon
    // by this test.
    return d->images.count({nCommand, nWidth, xtpImageNormal}) ? TRUE : FALSE;
}

BOOL CXTPImageManager::CopyIcon(UINT nFrom, UINT nTo, int nWidth)
{
    if (!HasIcon(nFrom, nWidth))
        return FALSE;
    for (const auto& [state, mode] : IconModes)
    {
        const auto found = d->images.find({nFrom, nWidth, state});
        if (found != d->images.end())
            d->images[{nTo, nWidth, state}] = found->second;
        else
            d->images.erase({nTo, nWidth, state});
    }
    return TRUE;
}

void CXTPImageManager::RemoveIcon(UINT nCommand)
{
    // Removes the command's images at every width and in every state.
    std::erase_if(d->images, [nCommand](const auto& entry) { return std::get<0>(entry.first) == nCommand; });
}

void CXTPImageManager::RemoveAll()
{
    d->images.clear();
}
