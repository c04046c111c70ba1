/*
 * Runs template-based dialogs on Qt widgets. CreateDialogWindow turns the template into a host
 * widget plus one attached control object per item; DoModal and CreateIndirect call it, send
 * WM_INITDIALOG and then either run the Qt loop or show the window. Keys, the close box and button
 * clicks all arrive as WM_COMMAND, which the constructor's command map routes to the virtual
 * handlers. EndDialog records the result in the private state, from which DoModal reads it once
 * the loop is over. One application-wide event filter serves the help key for all dialogs.
 */
#include "platform/ui/CDialog.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

namespace
{

// The dialog window: Escape and the close box ask the dialog's Cancel handler, Enter its
// default button (IDOK when none is marked).
class CDialogWidget : public CHostWidget<QDialog>
{
public:
    using CHostWidget<QDialog>::CHostWidget;

    // Does not call QDialog::reject, so the window stays open unless the command handler ends the
    // dialog. The same holds for accept.
    void reject() override
    {
        if (CWnd* wnd = pkui::FindWindow(this); wnd && pkui::GetWidget(wnd) == this)
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    void accept() override
    {
        if (CWnd* wnd = pkui::FindWindow(this); wnd && pkui::GetWidget(wnd) == this)
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter goes by the dialog's own default id instead of Qt's default button. The keypad
        // modifier is ignored so that both Enter keys count; with Ctrl, Alt or Shift held the key
        // takes Qt's normal path.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (!enter || (e->modifiers() & ~Qt::KeypadModifier))
        {
            QDialog::keyPressEvent(e);
            return;
        }
        CWnd* wnd = pkui::FindWindow(this);
        if (!wnd || pkui::GetWidget(wnd) != this)
            return;
        // The cast holds because only CDialog::CreateDialogWindow makes this widget class. LOWORD
        // drops the marker that GetDefID puts in the high word.
        const auto* dialog = static_cast<CDialog*>(wnd);
        const UINT id = LOWORD(dialog->GetDefID());
        if (CWnd* button = wnd->GetDlgItem(static_cast<int>(id)))
        {
            // A disabled or hidden default button swallows the key. Only when no control has the
            // id is the bare command sent, with no control handle.
            if (button->IsWindowEnabled() && button->IsWindowVisible())
                wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button->m_hWnd));
            return;
        }
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
};

// True for faces that should leave the application font's family in place; an empty name counts as
// one of them.
bool IsDialogFace(const CString& face)
{
    static const LPCTSTR faces[] = {
        L"MS Shell Dlg", L"MS Shell Dlg 2", L"MS Sans Serif", L"Microsoft Sans Serif",
        L"Segoe UI",     L"Tahoma",         L"System"};
    for (LPCTSTR known : faces)
        if (face.CompareNoCase(known) == 0)
            return true;
    return face.IsEmpty();
}

const char* const RadioGroupProperty = "pkRadioGroup";

} // namespace

// State kept behind CDialog's pointer. The template, font and background outlast the window, so
// one dialog object can be shown repeatedly; CreateDialogWindow resets the controls and the run
// state each time.
class CDialogPrivate
{
public:
    CDialogTemplate dialogTemplate;
    bool hasTemplate = false;
    // Owns the CWnd objects made for the template's items. They are freed at the next
    // CreateDialogWindow or with the dialog object.
    std::vector<std::unique_ptr<CWnd>> controls;
    CFont font;
    bool modal = false;
    // Set by EndDialog, so that DoModal can tell when the dialog was ended during WM_INITDIALOG,
    // before its loop began.
    bool ended = false;
    // Starts as IDCANCEL, so a loop that stops without EndDialog is answered as a cancel.
    int result = IDCANCEL;
    UINT defId = IDOK;
    bool hasBackground = false;
    COLORREF background = 0;
};

namespace
{
// A function-local static is built on first use, so a handler can be set from any static
// initialiser.
CDialog::HelpHandler& DialogHelpHandler()
{
    static CDialog::HelpHandler handler;
    return handler;
}

// The dialog whose window this is, or null for any other window.
CDialog* DialogOfWindow(QWidget* window)
{
    CWnd* wnd = window ? pkui::FindWindow(window) : nullptr;
    return wnd && pkui::GetWidget(wnd) == window ? dynamic_cast<CDialog*>(wnd) : nullptr;
}

// F1 and Shift+F1 anywhere in a dialog ask for the dialog's help, whichever control has the focus
// and whether or not the dialog has a Help button: one filter for the whole program, ahead of the
// controls, so that none of them (a grid, an edit box) can keep the key from the dialog.
class DialogHelpKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the events of every kind of object; the widget test must come
        // before the cast to QWidget below. Returning false lets the event go on to its receiver.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift and the keypad flag may accompany F1; Ctrl+F1 or Alt+F1 stays with the
        // control.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        CDialog* dialog = DialogOfWindow(static_cast<QWidget*>(watched)->window());
        if (!dialog || !CDialog::HasHelpHandler())
            return false;
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
        return true;
    }
};

void WatchHelpKeys()
{
    // The application object owns the filter, and QPointer turns null when it is deleted, so
    // repeated calls install one filter and a later application gets a new one. Nothing is
    // installed before qApp exists.
    static QPointer<DialogHelpKeys> filter;
    if (!filter && qApp)
    {
        filter = new DialogHelpKeys(qApp);
        qApp->installEventFilter(filter);
    }
}
} // namespace

// The other constructors delegate here, so each dialog has these commands. The lambdas call
// virtual functions, so overrides in derived classes are reached.
CDialog::CDialog() : m_d(std::make_unique<CDialogPrivate>())
{
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
    MapCommand(IDHELP, [this] { OnHelp(); });
    // The framework's Help command, which some Help buttons carry instead of IDHELP.
    MapCommand(ID_HELP, [this] { OnHelp(); });
}

void CDialog::SetHelpHandler(HelpHandler handler)
{
    DialogHelpHandler() = std::move(handler);
    if (DialogHelpHandler())
        WatchHelpKeys();
}

bool CDialog::HasHelpHandler()
{
    return static_cast<bool>(DialogHelpHandler());
}

void CDialog::OnHelp()
{
    if (const HelpHandler& handler = DialogHelpHandler())
        handler(GetHelpDialog());
}

CDialog& CDialog::GetHelpDialog()
{
    QWidget* widget = pkui::GetWidget(this);
    CDialog* outer = widget ? DialogOfWindow(widget->window()) : nullptr;
    return outer ? *outer : *this;
}

// Only stores the id; the template is looked up when GetTemplate is first called.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_nIDTemplate = nIDTemplate;
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd) : CDialog()
{
    SetTemplate(dialogTemplate);
    m_pParentWnd = pParentWnd;
}

// Destroying the window in the destructor body keeps the private state and control objects alive
// while it goes; they are freed afterwards.
CDialog::~CDialog()
{
    DestroyWindow();
}

// Looks the template up by id once and keeps a copy. When nothing is found, hasTemplate stays
// false and the stored template is returned regardless, so callers must test the flag as
// CreateDialogWindow does.
const CDialogTemplate& CDialog::GetTemplate() const
{
    if (!m_d->hasTemplate && m_nIDTemplate)
        if (auto found = FindDialogTemplate(m_nIDTemplate))
        {
            m_d->dialogTemplate = *found;
            m_d->hasTemplate = true;
        }
    return m_d->dialogTemplate;
}

void CDialog::SetTemplate(const CDialogTemplate& dialogTemplate)
{
    m_d->dialogTemplate = dialogTemplate;
    m_d->hasTemplate = true;
}

CFont* CDialog::GetDialogFont() const
{
    return &m_d->font;
}

BOOL CDialog::CreateDialogWindow(CWnd* pParentWnd, bool modal)
{
    const CDialogTemplate& t = GetTemplate();
    if (!m_d->hasTemplate)
        return FALSE;
    m_d->controls.clear();
    m_d->modal = modal;
    m_d->ended = false;
    m_d->result = IDCANCEL;
    if (!pParentWnd && !(t.style & DS_CONTROL))
        pParentWnd = AfxGetMainWnd();
    // A dialog that is itself the main window would otherwise become its own parent.
    if (pParentWnd == this)
        pParentWnd = nullptr;
    const bool child = (t.style & (DS_CONTROL | WS_CHILD)) != 0;
    QWidget* parentWidget = pkui::GetClientWidget(pParentWnd);

    QWidget* widget = nullptr;
    if (child)
        widget = new CHostWidget<QWidget>(parentWidget);
    else
        widget = new CDialogWidget(parentWidget);

    // The template's font; the dialog faces of the other system stand for the desktop's own.
    QFont font = QApplication::font();
    if (!IsDialogFace(t.fontName))
        font.setFamily(pkui::ToQString(t.fontName));
    if (t.pointSize > 0)
        font.setPointSize(t.pointSize);
    widget->setFont(font);
    m_d->font.DeleteObject();
    LOGFONT lf = pkui::FromQFont(font);
    // CreatePointFontIndirect takes the height in tenths of a point: 9 points become 90.
    lf.lfHeight = font.pointSize() * 10;
    m_d->font.CreatePointFontIndirect(&lf);
    const CSize base = pkui::DialogBaseUnits(font);
    // Dialog units are quarters of the base width and eighths of the base height. The right and
    // bottom edges are scaled as positions, not sizes, so touching items still touch after
    // rounding: with a base width of 7, an item at x 1, width 1 spans pixels 2 to 4, and one at x
    // 2 starts at 4.
    auto toPixels = [&base](int x, int y, int cx, int cy) {
        return CRect(MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8), MulDiv(x + cx, base.cx, 4),
                     MulDiv(y + cy, base.cy, 8));
    };
    const CRect client = toPixels(t.x, t.y, t.cx, t.cy);
    widget->setWindowTitle(pkui::ToQString(t.caption));
    if (child)
        widget->setGeometry(client.left, client.top, client.Width(), client.Height());
    else
    {
        widget->resize(client.Width(), client.Height());
        if (!(t.style & WS_THICKFRAME))
            widget->setFixedSize(client.Width(), client.Height());
    }
    if (m_d->hasBackground)
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, pkui::ToQColor(m_d->background));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    // WS_VISIBLE is held back so that the window does not appear before WM_INITDIALOG has filled
    // it; CreateIndirect reads the flag from the template and shows the window afterwards.
    DWORD style = t.style & ~WS_VISIBLE;
    if (!child)
        style |= WS_POPUP;
    if (!pkui::AttachWidget(this, widget, pParentWnd, child ? static_cast<UINT>(m_nIDTemplate) : 0, style,
                            CRect()))
        return FALSE;

    // Numbers the groups: each item with WS_GROUP starts a new one, so items marked group, plain,
    // group get 1, 1, 2. Items before the first mark get 0.
    int radioGroup = 0;
    CWnd* previous = nullptr;
    for (const DialogItem& item : t.items)
    {
        if (item.style & WS_GROUP)
            ++radioGroup;
        QWidget* control =
            pkui::CreateControlWidget(item.className, item.style, item.exStyle, item.text, widget);
        control->setFont(font);
        control->setProperty(RadioGroupProperty, radioGroup);
        CRect r = toPixels(item.x, item.y, item.cx, item.cy);
        // A combo box's template height includes its dropped list, so the closed height comes from
        // the widget.
        if (item.className.CompareNoCase(WC_COMBOBOX) == 0)
            r.bottom = r.top + control->sizeHint().height();
        std::unique_ptr<CWnd> object = pkui::CreateControlObject(item.className);
        // An item that cannot be attached is skipped and the remaining ones are still made.
        if (!pkui::AttachWidget(object.get(), control, this, static_cast<UINT>(item.id), item.style, r,
                                item.exStyle))
            continue;
        object->SetFont(&m_d->font, FALSE);
        // The buddy is the last item attached before this one, so the order of items in the
        // template matters.
        if (item.className.CompareNoCase(UPDOWN_CLASS) == 0 && (item.style & UDS_AUTOBUDDY) && previous)
        {
            auto* spin = static_cast<CSpinButtonCtrl*>(object.get());
            spin->SetBuddy(previous);
            if (item.style & UDS_ALIGNRIGHT)
            {
                // The arrows sit at the buddy's right edge, inside its rectangle.
                CRect buddy;
                previous->GetWindowRect(&buddy);
                ScreenToClient(&buddy);
                // The arrows take at most half the buddy. With a buddy from 40 to 100 and arrows
                // 18 wide, the buddy shrinks to 42 and the arrows span 82 to 100.
                const int width = std::min(r.Width(), buddy.Width() / 2);
                previous->MoveWindow(buddy.left, buddy.top, buddy.Width() - width, buddy.Height());
                object->MoveWindow(buddy.right - width, buddy.top, width, buddy.Height());
            }
        }
        if (item.className.CompareNoCase(WC_BUTTON) == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_d->defId = static_cast<UINT>(item.id);
        // Taken before the move below, which empties the unique_ptr but leaves the object at the
        // same address.
        previous = object.get();
        m_d->controls.push_back(std::move(object));
    }
    return TRUE;
}

// Returns -1 when the window cannot be made, otherwise the code given to EndDialog.
INT_PTR CDialog::DoModal()
{
    CWnd* parent = m_pParentWnd;
    if (!CreateDialogWindow(parent, true))
        return -1;
    // Handlers run below may destroy the window. Looking the saved handle up again shows whether
    // it still belongs to this dialog.
    const HWND self = m_hWnd;
    auto* dialog = qobject_cast<QDialog*>(pkui::GetWidget(this));
    PreInitDialog();
    const LRESULT focus = SendMessage(WM_INITDIALOG);
    if (FromHandle(self) == this && focus)
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    // If EndDialog was already called during initialisation, the loop must not start, since
    // nothing would be left to end it.
    if (FromHandle(self) == this && !m_d->ended && dialog)
    {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
    }
    const int result = m_d->result;
    if (FromHandle(self) == this)
        DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (nIDTemplate)
    {
        m_nIDTemplate = nIDTemplate;
        // Makes GetTemplate look up the new id; with an id of 0 the present template is kept.
        m_d->hasTemplate = false;
    }
    return CreateIndirect(GetTemplate(), pParentWnd);
}

BOOL CDialog::CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    // Create passes the stored template itself. Skipping SetTemplate then avoids a self-copy and,
    // after a failed lookup, keeps hasTemplate false so that creation fails.
    if (&dialogTemplate != &m_d->dialogTemplate)
        SetTemplate(dialogTemplate);
    if (!CreateDialogWindow(pParentWnd ? pParentWnd : m_pParentWnd, false))
        return FALSE;
    const HWND self = m_hWnd;
    PreInitDialog();
    const LRESULT focus = SendMessage(WM_INITDIALOG);
    if (FromHandle(self) != this)
        return FALSE;
    if (m_d->dialogTemplate.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    if (focus)
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    return TRUE;
}

// Does not destroy the window: a modal one leaves exec and DoModal destroys it, a modeless one is
// only hidden.
void CDialog::EndDialog(int nResult)
{
    m_d->result = nResult;
    m_d->ended = true;
    if (auto* dialog = qobject_cast<QDialog*>(pkui::GetWidget(this)))
    {
        if (m_d->modal)
            dialog->done(nResult);
        else
            dialog->hide();
    }
}

BOOL CDialog::IsModal() const
{
    return m_d->modal && m_hWnd;
}

// Only CUserException becomes FALSE; other exceptions pass through. Members already written before
// the failure are not restored.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (const CUserException&)
    {
        return FALSE;
    }
    return TRUE;
}

void CDialog::SetDefID(UINT nID)
{
    // The old button is unmarked first, so setting the same id again leaves it marked. The id is
    // stored even when no control has it.
    if (CWnd* old = GetDlgItem(static_cast<int>(m_d->defId)))
        if (auto* button = qobject_cast<QPushButton*>(pkui::GetWidget(old)))
            button->setDefault(false);
    m_d->defId = nID;
    if (CWnd* item = GetDlgItem(static_cast<int>(nID)))
        if (auto* button = qobject_cast<QPushButton*>(pkui::GetWidget(item)))
            button->setDefault(true);
}

DWORD CDialog::GetDefID() const
{
    // The high word marks an answer that holds an id.
    constexpr DWORD DC_HASDEFID = 0x534B;
    // For IDOK, which is 1, the answer is 0x534B0001.
    return MAKEWPARAM(m_d->defId, DC_HASDEFID);
}

void CDialog::NextDlgCtrl() const
{
    if (CWnd* next = GetNextDlgTabItem(GetFocus(), FALSE))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* previous = GetNextDlgTabItem(GetFocus(), TRUE))
        previous->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    if (auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(pWndCtrl)))
        line->selectAll();
}

void CDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // Remembered as well as applied, so a colour set before the window exists is used by
    // CreateDialogWindow.
    m_d->hasBackground = true;
    m_d->background = color;
    if (QWidget* widget = pkui::GetWidget(this))
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, pkui::ToQColor(color));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        if (bRepaint)
            widget->update();
    }
}

void CDialog::BeginModalState()
{
    if (CWnd* parent = GetParent())
        parent->EnableWindow(FALSE);
}

void CDialog::EndModalState()
{
    if (CWnd* parent = GetParent())
        parent->EnableWindow(TRUE);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets the caller focus the first tab stop; an override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnClose()
{
    // The close box is Cancel.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG)
    {
        *pResult = OnInitDialog();
        // Done after OnInitDialog, so help buttons added there are disabled too.
        if (!HasHelpHandler())
            for (const int id : {IDHELP, static_cast<int>(ID_HELP)})
                if (CWnd* help = GetDlgItem(id))
                    help->EnableWindow(FALSE);
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
