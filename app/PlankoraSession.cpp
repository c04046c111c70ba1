#include "app/PlankoraSession.h"

#include "app/MainPanels.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "document/ui/CProjectDocTemplate.h"
#include "export/DxfEntityFactory.h"
#include "labels/LabelsPrinter.h"
#include "materials/MaterialsBase.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "platform/ui/CWinApp.h"
#include "project/CPartID.h"
#include "proposal_print/ProposalPrinter.h"
#include "ui_resources/UIResourcesBase.h"

PlankoraSession::PlankoraSession(ProgressFactory makeProgress) : m_makeProgress(std::move(makeProgress))
{
    if (!m_makeProgress)
        m_makeProgress = [] { return std::make_unique<CTaskProgressDialog>(AfxGetMainWnd()); };
    // Parts that hold DXF outlines are read through the export library's entities.
    InstallDxfEntityFactory();
    InstallOptimizationHooks();
    // Before the preferences load: they hand the part ID mode over as they do.
    InstallPartIDModeHandler();
    // The labels and proposal engines live above the printing library.
    Printing::RegisterLabelsPrinting();
    Printing::RegisterProposalPrinting();
    RegisterMainPanels(m_panels);
}

CProjectDocTemplate* PlankoraSession::MakeDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass,
                                                      CRuntimeClass* pViewClass)
{
    m_template = new CProjectDocTemplate(nIDResource, pFrameClass, pViewClass, DocumentServices());
    return m_template;
}

ProjectDocServices PlankoraSession::DocumentServices()
{
    ProjectDocServices services;
    services.project.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    // The proposal keeps the document's own block.
    services.project.session = this;
    services.optimizer = this;
    return services;
}

bool PlankoraSession::OptimizeAsNeeded(CPKRDoc& project, int kindMask)
{
    // The window's document decides what needs layouts and warns of skipped parts afterwards.
    auto* document = m_template ? dynamic_cast<CProjectDoc*>(m_template->GetDocument()) : nullptr;
    if (document && &document->GetProject() == &project)
        return document->RunOptimization(kindMask);
    return RunOptimization(project, kindMask);
}

void PlankoraSession::SetLockedProjectMode(bool locked)
{
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return;
    if (locked)
        database->SetProjectLocked();
    else
        database->ClearProjectLocked();
}

void PlankoraSession::CloseMaterialEdits()
{
    // No window of the session edits materials in place yet.
}

bool PlankoraSession::RunOptimization(CPKRDoc& project, int kindMask)
{
    const auto progress = m_makeProgress();
    // Without a progress to show, nothing runs and the caller gives up as after a cancel.
    if (!progress)
        return false;
    const bool completed = OptimizeTargets(project, kindMask, *progress);
    if (!completed)
        progress->TellWhyTheRunStopped();
    return completed;
}

void PlankoraSession::RecreateBandingPens()
{
    // Pens not yet made are made from the preferences as they stand when first used.
    if (const auto resources = GetSharedUIResourcesBase())
        resources->RefreshBandingPens();
}
