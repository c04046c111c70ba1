/*
 * Opens a project document through its template while a recording view, scripted prompts and a
 * test session answer it. The default constructor wires the session into the template's services,
 * and Install hands the template to the app. NewDocument must come before View, AddPart or
 * PartDescriptions, which work on the document it leaves in doc.
 */
#include "tests/common/ProjectDocTestSupport.h"

#include "document/EmptyOptimizationBlock.h"
#include "document/ProposalSettings.h"

IMPLEMENT_DYNCREATE(CRecordingMainView, CView)
IMPLEMENT_DYNCREATE(CProjectTestFrame, CFrameWnd)

CRecordingMainView::CRecordingMainView()
{
    MapMessage(CProjectDoc::WM_SHOW_SKIPPED_PARTS, [this](WPARAM, LPARAM) {
        ++skippedPartsWarnings;
        return LRESULT(1);
    });
}

void CRecordingMainView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    const auto* hint = dynamic_cast<const UpdateHint*>(pHint);
    // A null hint or one of another type is stored as 0, so the list gains one entry per update.
    hints.push_back(hint ? hint->GetFlags() : 0);
    CView::OnUpdate(pSender, lHint, pHint);
}

// Adds to calls and partsAtCall together, so one index serves both; the count is -1 when the view
// has no project document.
void CRecordingMainView::Record(const char* what)
{
    calls.emplace_back(what);
    auto* doc = dynamic_cast<CProjectDoc*>(GetDocument());
    partsAtCall.push_back(doc ? static_cast<int>(doc->GetProject().GetMilledParts().GetParts().size()) : -1);
}

ProjectDocFixture::ProjectDocFixture()
{
    ProjectDocServices services;
    services.project.session = &session;
    // The factories look at the session when they are called, so a test may set its own after the
    // fixture is built.
    services.project.makeOptimization = [this]() -> std::unique_ptr<IOptimizationBlock> {
        return session.makeOptimization ? session.makeOptimization()
                                        : std::make_unique<EmptyOptimizationBlock>();
    };
    services.project.makeProposal = [this]() -> std::unique_ptr<ProposalSettings> {
        return session.makeProposal ? session.makeProposal() : std::make_unique<ProposalSettings>();
    };
    services.optimizer = &session;
    // Runs the document in doc, not the one passed in; before NewDocument doc is null and the
    // answer is false.
    session.optimizeForLock = [this](CPKRDoc&) { return doc && doc->RunOptimization(-1); };
    Install(new CProjectDocTemplate(0, RUNTIME_CLASS(CProjectTestFrame), RUNTIME_CLASS(CRecordingMainView),
                                    std::move(services)));
}

ProjectDocFixture::ProjectDocFixture(CProjectDocTemplate* projectTemplate)
{
    Install(projectTemplate);
}

void ProjectDocFixture::Install(CProjectDocTemplate* t)
{
    t->SetDocStrings(
        L"\nProject\nUntitled\nPlankora Projects (*.pkd)\n.pkd\nPlankora.Project\nPlankora Project");
    app.AddDocTemplate(t);
    templ = t;
    app.m_pRecentFileList = &recent;
}

ProjectDocFixture::~ProjectDocFixture()
{
    // recent is declared after app and so is destroyed first; app must not be left with a pointer
    // to it.
    app.m_pRecentFileList = nullptr;
}

CProjectDoc* ProjectDocFixture::NewDocument()
{
    doc = dynamic_cast<CProjectDoc*>(templ->OpenDocumentFile(nullptr, TRUE, FALSE));
    return doc;
}

CRecordingMainView& ProjectDocFixture::View()
{
    return *dynamic_cast<CRecordingMainView*>(doc->GetViews().front());
}

CMilledPart* ProjectDocFixture::AddPart(const wchar_t* description)
{
    auto* part = new CMilledPart();
    part->SetDescription(description);
    part->SetComponent(doc->GetProject().GetRootComponent());
    // Inserted by command, with description and component already set, so the step goes through
    // the history.
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
    return part;
}

std::vector<CString> ProjectDocFixture::PartDescriptions()
{
    std::vector<CString> texts;
    for (const CMilledPart* part : doc->GetProject().GetMilledParts().GetParts())
        texts.push_back(part->GetOwnDescription());
    return texts;
}

std::vector<CString> ProjectDocFixture::PromptTexts() const
{
    std::vector<CString> texts;
    for (const PromptRequest& request : prompts.GetQuestions())
        texts.push_back(request.text);
    return texts;
}
