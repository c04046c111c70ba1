#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <functional>
#include <memory>
#include <vector>

class CMilledMaterial;
class CMilledPart;
class CPKRDoc;
class CSubAssembly;
class IEditCheckerImpl;

// One field of a group edit: the value the selected parts share, whether they all agree (same) and
// whether the user set a new value (changed). Only changed fields are written.
template <class T>
struct GroupEditField
{
    T value{};
    bool same = true;
    bool changed = false;

    void Take(const T& entered)
    {
        value = entered;
        same = true;
        changed = true;
    }
};

// The values of the Group Edit dialog over several milled parts, what each entry does to them and
// the commit of the changed fields as one undoable "Group Edit" step.
class GroupEditFields
{
public:
    // What an entry in a text field came to.
    enum class Entry
    {
        None,     // nothing new was typed
        Accepted, // the value is stored and marked changed
        Refused,  // the user kept the pinned diagrams
        Invalid   // the text is not a value the field takes
    };

    // Asks, with the text of that number, whether the pinned diagrams holding the parts may be
    // unpinned, and unpins them (an undo step of its own); true goes ahead.
    using PinnedPrompt = std::function<bool(int textId, const std::vector<CMilledPart*>& parts)>;

    static constexpr int PinnedEditText = 229;
    static constexpr int PinnedCopiesText = 230;

    GroupEditFields(CPKRDoc& doc, std::vector<CMilledPart*> parts, PinnedPrompt prompt);
    ~GroupEditFields();
    GroupEditFields(const GroupEditFields&) = delete;
    GroupEditFields& operator=(const GroupEditFields&) = delete;

    const std::vector<CMilledPart*>& GetParts() const { return m_parts; }
    bool IsProjectLocked() const;
    bool IsCanRotateShown() const;
    bool IsPartNumberEditable() const;
    // Disabled for lumber, which turns with its grain only.
    bool IsCanRotateEnabled() const;
    bool AreMaterialNamesEnabled() const;

    // The header: how many parts are edited.
    CString GetHeaderText() const;
    // An empty entry, then the document's sub-assemblies in natural order.
    std::vector<CString> GetSubAssemblyNames() const;
    // An empty entry, then the five type texts.
    static std::vector<CString> GetMaterialTypeTexts();
    // An empty entry, then the database materials of the chosen type; empty for the two roles.
    std::vector<CString> GetMaterialNames() const;
    CString GetSubAssemblyName() const;
    CString GetMaterialName() const;
    CString GetCopiesText() const;
    CString GetDimensionText(const GroupEditField<CDimension>& field) const;

    void EnterPartNumber(const CString& text) { EnterText(partNumber, text); }
    void EnterDescription(const CString& text) { EnterText(description, text); }
    void EnterInfo(const CString& text) { EnterText(info, text); }
    void ChooseSubAssembly(const CString& name);
    bool ChooseMaterialType(const CString& text);
    bool ChooseMaterialName(const CString& name);
    Entry EnterCopies(const CString& text);
    Entry EnterThickness(const CString& text);
    Entry EnterWidth(const CString& text);
    Entry EnterLength(const CString& text);
    bool ClickCanRotate(bool checked);

    // Writes the changed fields of every part, each through its own part edit, as one step.
    void Commit();

    GroupEditField<CString> partNumber;
    GroupEditField<std::shared_ptr<CSubAssembly>> subAssembly;
    GroupEditField<CString> description;
    GroupEditField<CString> info;
    GroupEditField<CString> materialType;
    GroupEditField<std::shared_ptr<CMilledMaterial>> material;
    GroupEditField<int> copies;
    GroupEditField<CDimension> thickness;
    GroupEditField<CDimension> width;
    GroupEditField<CDimension> length;
    GroupEditField<int> canRotate;

private:
    void LoadFirstPart(const CMilledPart& part);
    void MergePart(const CMilledPart& part);
    static void EnterText(GroupEditField<CString>& field, const CString& text);
    Entry EnterDimension(GroupEditField<CDimension>& field, const CString& text,
                         const std::function<std::unique_ptr<IEditCheckerImpl>(const CDimension&)>& checker);
    // True when no pinned part would change, or the user had its diagrams unpinned.
    bool ConfirmPinnedEdit(const IEditCheckerImpl& checker, int textId);
    void ResetMaterialToTypeDefault();
    void WriteChangedFields(const CMilledPart& part, CMilledPart& copy) const;

    CPKRDoc& m_doc;
    std::vector<CMilledPart*> m_parts;
    PinnedPrompt m_prompt;
};

// The material type texts in the order the lists show them.
namespace MaterialTypeText
{
CString RoughLumber();
CString DimLumber();
CString SheetGood();
CString Primary();
CString Secondary();
} // namespace MaterialTypeText

// A whole number typed by a person: digits with an optional sign and blanks around; anything else
// is no number.
bool ParseWholeNumber(const CString& text, int& value);
