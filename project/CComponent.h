#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class ArchiveWrapper;
class CLaborPart;
class CMilledPart;
class CNonMilledPart;
class IDocumentData;

// A component of the project: the parts of a component project taken in some quantity; the project's
// own parts belong to its root component. While its parts are out of the document (read from the
// component project and not added yet, or removed by an undoable edit) the component holds and owns
// them; otherwise its part lists are empty.
class CComponent : public std::enable_shared_from_this<CComponent>
{
public:
    static constexpr int BodyVersion = 1;

    CComponent() = default;
    explicit CComponent(const CString& componentId) : m_componentId(componentId) {}
    // Copies the values, never the held parts.
    CComponent(const CComponent& other);
    CComponent& operator=(const CComponent&) = delete;
    virtual ~CComponent();

    virtual int GetKind() const { return 0; }

    const CString& GetComponentId() const { return m_componentId; }
    void SetComponentId(const CString& id) { m_componentId = id; }
    const CString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const CString& path) { m_filePath = path; }
    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const CString& name) { m_fileName = name; }
    const CString& GetProjectName() const { return m_projectName; }
    void SetProjectName(const CString& name) { m_projectName = name; }
    // How many of the component the project makes.
    int GetQuantity() const { return m_quantity; }
    void SetQuantity(int quantity) { m_quantity = quantity; }
    CString GetQuantityText() const;
    int GetSourceLockState() const { return m_sourceLockState; }
    void SetSourceLockState(int state) { m_sourceLockState = state; }
    bool SourceHasPinnedDiagrams() const { return m_sourceHasPinnedDiagrams; }
    void SetSourceHasPinnedDiagrams(bool pinned) { m_sourceHasPinnedDiagrams = pinned; }
    bool HasPinnedParts() const { return m_pinnedInProject; }
    void SetHasPinnedParts(bool pinned) { m_pinnedInProject = pinned; }

    // The held parts; the setters take ownership of the listed parts.
    const std::vector<CMilledPart*>& GetMilledParts() const { return m_milledParts; }
    void SetMilledParts(const std::vector<CMilledPart*>& parts) { m_milledParts = parts; }
    const std::vector<CNonMilledPart*>& GetNonMilledParts() const { return m_nonMilledParts; }
    void SetNonMilledParts(const std::vector<CNonMilledPart*>& parts) { m_nonMilledParts = parts; }
    const std::vector<CLaborPart*>& GetLaborParts() const { return m_laborParts; }
    void SetLaborParts(const std::vector<CLaborPart*>& parts) { m_laborParts = parts; }
    bool HoldsParts() const;

    // Lets go of the held parts without deleting them: the document has taken them over.
    void DetachParts();
    // Empty values, quantity 1, and the held parts deleted.
    void Reset();
    // The values of the other component; the held parts stay.
    void CopyFrom(const CComponent& other);
    std::shared_ptr<CComponent> Clone() const { return std::make_shared<CComponent>(*this); }
    void ClearDraggedOffCopies();
    // Whether any of the listed parts is linked to this component and has pinned copies.
    void UpdatePinnedParts(const std::vector<CMilledPart*>& projectParts);

    // Reads the component's file into the detached document and takes the project's parts and values;
    // false, with the component as it was, when the file could not be read or the read was cancelled.
    bool LoadFromProject(IDocumentData& data);

    // ID, path, file name, project name and quantity.
    void SerializeBody(ArchiveWrapper& ar);

private:
    void DeleteHeldParts();

    CString m_componentId;
    CString m_filePath;
    CString m_fileName;
    CString m_projectName;
    int m_quantity = 1;
    std::vector<CMilledPart*> m_milledParts;
    std::vector<CNonMilledPart*> m_nonMilledParts;
    std::vector<CLaborPart*> m_laborParts;
    int m_sourceLockState = 0;
    bool m_sourceHasPinnedDiagrams = false;
    bool m_pinnedInProject = false;
};

using ComponentList = std::vector<std::shared_ptr<CComponent>>;

// The component whose ID equals the text, ignoring case, or null.
std::shared_ptr<CComponent> FindComponentById(const ComponentList& list, const CString& id);

// The two hint words of a change from one state of a component to another.
uint64_t ComponentHintFlags(const CComponent& before, const CComponent& after);
uint64_t ComponentHintExtraFlags(const CComponent& before, const CComponent& after);

// The component list of the project file: version 0, the count, then each body. Reading empties the
// list first.
void SerializeComponentList(ArchiveWrapper& ar, ComponentList& list);
