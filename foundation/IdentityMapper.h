#pragma once

#include "foundation/ManagedIdentity.h"
#include "platform/core/Tchar.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ArchiveWrapper;
class CMilledPart;

// Links the shared objects of one file (or one project lock) by identity: each object is
// written once, at its first mention, and referred to by identity after that.
//
// A file holds numbers of its own, 1, 2, 3 ... in the order its objects are first written, not the
// identities of the writing run: a reader only maps them within the file, and a project or database
// that is opened and saved again is stored in the same bytes.
class IdentityMapper
{
public:
    using Object = std::shared_ptr<IManagedIdentity>;
    using PartList = std::vector<CMilledPart*>;
    using PartListPtr = std::shared_ptr<PartList>;
    // Makes an empty object of the class that a typed reference names by its code.
    using Factory = std::function<Object(unsigned typeCode)>;

    // The program's built-in default objects, in the order the start of a file lists them:
    // rough lumber, dimensioned lumber, milled material, banding, other item, labor.
    static constexpr size_t DefaultObjectCount = 6;
    using DefaultObjects = std::array<Object, DefaultObjectCount>;
    // The model of parts installs the source of its default objects at start-up; without one
    // a file lists none (six zeros).
    static void SetDefaultObjectsSource(std::function<DefaultObjects()> source);
    // The default objects of the installed source (all empty without one).
    static DefaultObjects GetDefaultObjects();

    // A mapper over an archive exchanges the identities of the default objects at once.
    explicit IdentityMapper(ArchiveWrapper& ar);
    IdentityMapper(ArchiveWrapper& ar, bool reducedFormat);
    explicit IdentityMapper(PartListPtr parts);
    IdentityMapper(PartListPtr parts, ArchiveWrapper& ar);

    IdentityMapper(const IdentityMapper&) = delete;
    IdentityMapper& operator=(const IdentityMapper&) = delete;

    bool Contains(const Object& object) const;
    Object Lookup(ULONGLONG identity) const;
    // Registers the object under its own identity and gives it the next number of the file.
    void Register(const Object& object);
    void RegisterAs(const Object& object, ULONGLONG identity);
    // The number a file being written holds for a registered object; 0 for one not registered.
    ULONGLONG GetFileNumber(const Object& object) const;
    PartListPtr GetParts() const { return m_parts; }
    // The parts by the number of their part ID, made once for the file by whoever looks them up by
    // number (a scan per reference made saving and opening large projects quadratic).
    struct PartNumberIndex
    {
        const PartList* list = nullptr;
        size_t size = 0;
        std::unordered_map<int, CMilledPart*> first;
        std::unordered_map<int, int> uses;
    };
    PartNumberIndex& GetPartNumberIndex() const { return m_partNumberIndex; }
    bool IsReducedFormat() const { return m_reducedFormat; }

    // A reference whose class the reader knows: when loading, object is a fresh empty object of
    // that class, and the result is the object the reference stands for.
    static Object SerializeRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                               const Object& object);
    // A reference that carries its type code; when loading, the factory makes the object.
    static Object SerializeNewRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                  const Factory& factory, const Object& object);
    // What a locked project holds in place of the object.
    static Object RemapRef(const std::shared_ptr<IdentityMapper>& mapper, const Object& object);

    // The result of a reference read as the class the holder expects; a reference that
    // resolves to no object or to another class is a damaged file (bad-schema error).
    template <class T>
    static std::shared_ptr<T> CastRef(ArchiveWrapper& ar, const Object& object)
    {
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed)
            ThrowUnresolved(ar);
        return typed;
    }

private:
    void ExchangeDefaultIdentities(ArchiveWrapper& ar);
    [[noreturn]] static void ThrowUnresolved(ArchiveWrapper& ar);

    std::map<ULONGLONG, Object> m_objects;
    // Identity of the run -> number in the file, for objects registered while writing.
    std::map<ULONGLONG, ULONGLONG> m_fileNumbers;
    PartListPtr m_parts;
    mutable PartNumberIndex m_partNumberIndex;
    bool m_reducedFormat = false;
};
