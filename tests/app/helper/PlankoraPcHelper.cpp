// The real program, run as a shop PC runs it, whose user's steps come as lines on standard input:
// "edit NAME" (a vendor added to the raw materials, after the program's own may-edit check),
// "latest" (Get Latest Revisions), "has NAME", "state", "wait-state N" (until the program's watch
// of the shared folder has seen state N) and "exit" (the main window closed, then the
// program's own exit). Each answer ends with a line "done"; every message the program shows is
// written as "asked: TEXT" and answered OK (Yes to a yes-or-no question, No to the save question).
#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "materials/CVendor.h"
#include "materials/CVendorCommands.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/QtWnd.h"
#include "preferences/ui/SetupWizard.h"
#include "shell/CommandIds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>

#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
// Longer than a round of the watch of the shared folder, with room for a loaded machine.
constexpr qint64 kLongestWaitMs = 150000;
constexpr int kPollMs = 100;

std::string Line(const CString& text)
{
    std::string line = ToUtf8(text);
    for (char& c : line)
        if (c == '\n')
            c = '|';
    return line;
}

class AnswerOk : public IPromptProvider
{
public:
    int MessageBox(const PromptRequest& request) override
    {
        std::cout << "asked: " << Line(request.text) << std::endl;
        // The save question is answered No: this PC's project is not the point.
        switch (request.type & MB_TYPEMASK)
        {
        case MB_YESNOCANCEL:
            return IDNO;
        case MB_YESNO:
            return IDYES;
        default:
            return IDOK;
        }
    }
};

class PcApp : public CPlankoraApp
{
public:
    BOOL InitInstance() override
    {
        if (!CPlankoraApp::InitInstance())
            return FALSE;
        SetPromptProvider(&m_prompts);
        m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(m_input.get(), &QSocketNotifier::activated, [this] { ReadStep(); });
        std::cout << "ready" << std::endl;
        return TRUE;
    }

private:
    ViewMgr* Manager() const
    {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        auto* view = frame ? dynamic_cast<CPKRView*>(frame->GetActiveView()) : nullptr;
        return view ? view->GetManager() : nullptr;
    }

    void ReadStep()
    {
        std::string line;
        if (!std::getline(std::cin, line))
            line = "exit";
        RunStep(line);
        std::cout << "done" << std::endl;
    }

    void RunStep(const std::string& line)
    {
        MaterialsBase* database = GetMaterialsDatabase();
        ViewMgr* manager = Manager();
        if (database == nullptr || manager == nullptr)
        {
            std::cout << "no program" << std::endl;
            return;
        }
        if (line.rfind("edit ", 0) == 0)
        {
            if (!manager->CanChangeMaterials())
            {
                std::cout << "refused" << std::endl;
                return;
            }
            GetCmdHistory().Execute(
                std::make_shared<CVendorNew>(std::make_shared<CVendor>(FromUtf8(line.substr(5)))));
            std::cout << "edited" << std::endl;
        }
        else if (line == "latest")
            AfxGetMainWnd()->SendMessage(WM_COMMAND, CmdId::GetLatest);
        else if (line.rfind("has ", 0) == 0)
            std::cout << (database->FindVendor(FromUtf8(line.substr(4))) ? "yes" : "no") << std::endl;
        else if (line.rfind("wait-state ", 0) == 0)
        {
            // The program's own watch of the shared folder notices the change in its next round.
            const int wanted = std::stoi(line.substr(11));
            m_input->setEnabled(false);
            QElapsedTimer waited;
            waited.start();
            while (SharedMaterialsMgr::GetInstance().GetState() != wanted &&
                   waited.elapsed() < kLongestWaitMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
            m_input->setEnabled(true);
            std::cout << "state " << SharedMaterialsMgr::GetInstance().GetState() << std::endl;
        }
        else if (line == "state")
            std::cout << "state " << SharedMaterialsMgr::GetInstance().GetState() << std::endl;
        else if (line == "exit")
        {
            m_input->setEnabled(false);
            AfxGetMainWnd()->PostMessage(WM_CLOSE);
        }
        else
            std::cout << "unknown step" << std::endl;
    }

    AnswerOk m_prompts;
    std::unique_ptr<QSocketNotifier> m_input;
};

PcApp theApp;
} // namespace

int main(int argc, char* argv[])
{
    // Each PC's first start would wait on the setup wizard; the user cancels it.
    SetupWizard::ScriptAnswer(IDCANCEL);
    return AfxWinMain(argc, argv);
}
