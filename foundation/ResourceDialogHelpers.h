#pragma once

#include "foundation/ResourceBase.h"
#include "foundation/ResourceText.h"
#include "platform/core/CString.h"

// Provider texts put into dialog controls. Any window type with the
// framework's SetWindowText/GetWindowText, and any dialog type whose
// GetDlgItem answers such a window (or null), will do.

// The standard dialog buttons.
inline constexpr int kOkButtonId = 1;
inline constexpr int kCancelButtonId = 2;
inline constexpr int kHelpButtonId = 9;

template <class Window>
void SetWindowTextFromResource(Window& window, int id)
{
    window.SetWindowText(GetResourceText(id));
}

template <class Window>
void SetWindowTextWithPrefix(Window& window, int id, const CString& prefix)
{
    window.SetWindowText(prefix + GetResourceText(id));
}

// Sets the text only when it differs, so an unchanged control does not flicker.
template <class Window>
void SetWindowTextIfChanged(Window& window, const CString& text)
{
    CString current;
    window.GetWindowText(current);
    if (current != text)
        window.SetWindowText(text);
}

template <class Dialog>
void SetOkCancelCaptions(Dialog& dialog)
{
    if (auto* ok = dialog.GetDlgItem(kOkButtonId))
        SetWindowTextFromResource(*ok, 4549);
    if (auto* cancel = dialog.GetDlgItem(kCancelButtonId))
        SetWindowTextFromResource(*cancel, 4539);
}

template <class Dialog>
void SetHelpCaption(Dialog& dialog)
{
    if (auto* help = dialog.GetDlgItem(kHelpButtonId))
        SetWindowTextFromResource(*help, 4543);
}

template <class Dialog>
void SetHelpButtonText(Dialog& dialog)
{
    SetHelpCaption(dialog);
    SetOkCancelCaptions(dialog);
}

// The property-page flag that makes the page show its own title on its tab.
inline constexpr unsigned long kPageUsesTitle = 0x8;

// Gives a property page (any type with a page record m_psp holding dwFlags and pszTitle) its
// tab title. The page keeps a pointer into the provider's cached text, which lives as long as
// the provider; without a provider the page keeps the title it has.
template <class Page>
void SetPropertyPageTitle(Page& page, int id)
{
    ResourceBase* provider = GetResourceProvider();
    if (!provider)
        return;
    page.m_psp.pszTitle = provider->GetText(id).GetString();
    page.m_psp.dwFlags |= kPageUsesTitle;
}
