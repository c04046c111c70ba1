/*
 * Fills, styles and shows the note control of a settings page, or hides it. It works on any page
 * that has a control with the shared id, and does nothing on one without it.
 */
#include "materials/ui/SettingsNote.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace
{
constexpr int NoteText = 327;
constexpr double NotePointSize = 8.5;
const QColor NoteColor(195, 55, 17);
}

void SettingsNote::Apply(CWnd& page, bool show)
{
    CWnd* note = page.GetDlgItem(ControlId);
    if (!note)
        return;
    if (!show)
    {
        note->ShowWindow(SW_HIDE);
        return;
    }
    note->SetWindowText(GetResourceText(NoteText));
    if (QWidget* widget = pkui::GetWidget(note))
    {
        // Starts from the control's own font, so whatever is not set here stays, including the
        // family when there are no preferences or no face is stored.
        QFont font = widget->font();
        if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        {
            const CString face = prefs->GetString(PrefId::FontMainTabFace);
            if (!face.IsEmpty())
                font.setFamily(pkui::ToQString(face));
        }
        font.setPointSizeF(NotePointSize);
        font.setBold(true);
        widget->setFont(font);
        // Changes a copy of the palette and hands it back; altering the copy alone would not
        // recolour the note.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, NoteColor);
        widget->setPalette(palette);
        widget->setAutoFillBackground(false);
    }
    note->ShowWindow(SW_SHOW);
}
