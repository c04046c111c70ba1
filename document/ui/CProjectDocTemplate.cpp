/*
 * Creates each project document with the stored session services and adds it to the template's
 * list, where the runtime class's default construction would pass none.
 */
#include "document/ui/CProjectDocTemplate.h"

#include "document/ui/CProjectDoc.h"

CProjectDocTemplate::CProjectDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass,
                                         CRuntimeClass* pViewClass, ProjectDocServices services)
    : CSingleDocTemplate(nIDResource, RUNTIME_CLASS(CProjectDoc), pFrameClass, pViewClass),
      m_services(std::move(services))
{
}

CDocument* CProjectDocTemplate::CreateNewDocument()
{
    auto* doc = new CProjectDoc(m_services);
    AddDocument(doc);
    return doc;
}
