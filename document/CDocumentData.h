#pragma once

#include "document/CPKRDoc.h"
#include "project/IDocumentData.h"

#include <memory>

// A project read from a file without views, whose parts are bound to a component of the open project:
// the parts of the read project's own components keep their nesting in their suffix and quantity. Its
// blocks are made by the open project's services, so a project that was optimized reads too.
class CDocumentData : public CPKRDoc, public IDocumentData
{
public:
    CDocumentData(std::shared_ptr<CComponent> target, const ProjectServices& services);

    bool ReadProject(const CString& path) override;
    bool IsLoadCancelled() const override { return m_loadCancelled; }
    int GetLockState() const override { return IsLocked(); }
    bool HasPinnedDiagrams() const override;
    CString GetProjectName() const override { return GetProjSettings().GetProjectName(); }
    CString GetRootComponentId() const override { return GetProjectComponentId(); }
    std::vector<CMilledPart*> GetMilledPartsRead() const override;
    std::vector<CNonMilledPart*> GetNonMilledPartsRead() const override;
    std::vector<CLaborPart*> GetLaborPartsRead() const override;
    void DetachParts() override;

    // The materials synchronisation was abandoned while the project was read.
    void OnLoadCancelled() { m_loadCancelled = true; }

private:
    void BindPart(CPartEx& part);

    std::shared_ptr<CComponent> m_target;
    bool m_loadCancelled = false;
};

// Whether a chosen file is the open project's own file, however its path is spelt.
bool IsDocumentOwnFile(const CString& chosenPath, const CString& documentPath);
// Refuses the open project's own file as a component, telling the user; true when it was refused.
bool RefuseOwnFile(const CString& chosenPath, const CString& documentPath);
