#pragma once

#include "document/ui/ProjectDocServices.h"
#include "platform/ui/CDocTemplate.h"

// The single-document template of the project: every document it makes is a CProjectDoc with the
// session's services, so none is ever made without them.
class CProjectDocTemplate : public CSingleDocTemplate
{
public:
    CProjectDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                        ProjectDocServices services);

    CDocument* CreateNewDocument() override;

private:
    ProjectDocServices m_services;
};
