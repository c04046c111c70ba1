#include "platform/ui/QtPromptProvider.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace
{

QMessageBox::StandardButton StandardButtonOf(int answer)
{
    switch (answer)
    {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
    case IDTRYAGAIN:
        return QMessageBox::Retry;
    case IDIGNORE:
    case IDCONTINUE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The window a message belongs to: the dialog or window in use, else the main window. With an
// owner the message is modal to it, stays in front of it and is centred on it; without one a
// window manager may put it on the middle of the screen behind the main window.
QWidget* OwnerOfMessage()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (CWnd* main = AfxGetMainWnd())
        if (QWidget* widget = pkui::GetWidget(main))
            return widget->window();
    return nullptr;
}

// A message box whose Copy puts its title, text and buttons on the clipboard between dashed lines,
// as the system's message boxes do, so that a message can be pasted into a note or an e-mail.
class CopyableMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Copy))
        {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = QStringLiteral("---------------------------\n");
        QString buttonTexts;
        for (const QAbstractButton* button : buttons())
            buttonTexts += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
        QApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + text() + u'\n' + rule +
                                           buttonTexts + u'\n' + rule);
    }
};

} // namespace

int CQtPromptProvider::MessageBox(const PromptRequest& request)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return DefaultPromptAnswer(request.type);
    CopyableMessageBox box(OwnerOfMessage());
    box.setWindowTitle(
        pkui::ToQString(request.caption.IsEmpty() ? CString(AfxGetAppName()) : request.caption));
    box.setText(pkui::ToQString(request.text));
    box.setIcon(IconOf(request.type));
    const std::vector<int> answers = PromptButtons(request.type);
    const int defaultAnswer = DefaultPromptAnswer(request.type);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : answers)
    {
        QAbstractButton* button = nullptr;
        if (answer == IDTRYAGAIN)
            button = box.addButton(QStringLiteral("&Try Again"), QMessageBox::AcceptRole);
        else if (answer == IDCONTINUE)
            button = box.addButton(QStringLiteral("&Continue"), QMessageBox::AcceptRole);
        else
            button = box.addButton(StandardButtonOf(answer));
        buttons.emplace_back(button, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    // Escape answers Cancel where the box has one, else the only button.
    for (const auto& [button, answer] : buttons)
        if (answer == IDCANCEL || answers.size() == 1)
            box.setEscapeButton(button);
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return answers.size() == 1
               ? answers.front()
               : (std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end() ? IDCANCEL
                                                                                       : defaultAnswer);
}
