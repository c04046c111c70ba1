/*
 * Keeps accelerator tables by resource id and turns a table into Qt shortcuts on a window. A table
 * is registered first, looked up by its id and handed to InstallAccelerators, which translates
 * each entry's key and modifiers and connects the shortcut to a WM_COMMAND message.
 */
#include "platform/ui/AcceleratorTable.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/QtWnd.h"

#include <QKeySequence>
#include <QShortcut>

#include <map>

namespace
{

// Built on first use, so a table may be registered even while other static objects are still being
// constructed.
std::map<UINT, std::vector<ACCEL>>& Tables()
{
    static std::map<UINT, std::vector<ACCEL>> tables;
    return tables;
}

const char* const AcceleratorName = "pkAccelerator";

// The Qt key of a virtual key, found through the one mapping the layer keeps (Qt to virtual).
int QtKeyOf(UINT vk)
{
    // The mapping runs only from Qt to virtual keys, so the reverse is a search over these
    // candidates. A key missing from the list yields 0, and its accelerator is skipped.
    std::vector<int> candidates{Qt::Key_Tab,   Qt::Key_Return, Qt::Key_Escape,   Qt::Key_Backspace,
                                Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,
                                Qt::Key_Home,  Qt::Key_Left,   Qt::Key_Up,       Qt::Key_Right,
                                Qt::Key_Down,  Qt::Key_Insert, Qt::Key_Delete};
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        candidates.push_back(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        candidates.push_back(key);
    for (int key = Qt::Key_F1; key <= Qt::Key_F24; ++key)
        candidates.push_back(key);
    for (int key : candidates)
        if (pkui::VirtualKeyOf(key) == vk)
            return key;
    return 0;
}

} // namespace

void RegisterAcceleratorTable(UINT nIDResource, std::vector<ACCEL> table)
{
    Tables()[nIDResource] = std::move(table);
}

std::optional<std::vector<ACCEL>> FindAcceleratorTable(UINT nIDResource)
{
    const auto found = Tables().find(nIDResource);
    if (found == Tables().end())
        return std::nullopt;
    // Hands out a copy, so a later registration under the same id does not disturb a caller's
    // table.
    return found->second;
}

namespace pkui
{

void InstallAccelerators(CWnd* wnd, const std::vector<ACCEL>& table)
{
    QWidget* widget = GetWidget(wnd);
    if (!widget)
        return;
    // The name picks out shortcuts made here; others on the widget, and those of child widgets,
    // are left alone.
    for (QShortcut* old : widget->findChildren<QShortcut*>(AcceleratorName, Qt::FindDirectChildrenOnly))
        delete old;
    // The shortcut keeps the handle, not the CWnd pointer, and tests it with IsWindow when it
    // fires.
    const HWND hWnd = wnd->m_hWnd;
    for (const ACCEL& accel : table)
    {
        // Qt's letter keys have the codes of capital letters, so the character 'c' becomes 0x43,
        // Qt::Key_C; with FCONTROL it makes Ctrl+C.
        int key = (accel.fVirt & FVIRTKEY) ? QtKeyOf(accel.key)
                                           : static_cast<int>(QChar(accel.key).toUpper().unicode());
        if (key == 0)
            continue;
        if (accel.fVirt & FSHIFT)
            key |= Qt::SHIFT;
        if (accel.fVirt & FCONTROL)
            key |= Qt::CTRL;
        if (accel.fVirt & FALT)
            key |= Qt::ALT;
        auto* shortcut = new QShortcut(QKeySequence(key), widget);
        shortcut->setObjectName(AcceleratorName);
        shortcut->setContext(Qt::WindowShortcut);
        const UINT command = accel.cmd;
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [hWnd, command] {
            if (::IsWindow(hWnd))
                ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        });
    }
}

} // namespace pkui
