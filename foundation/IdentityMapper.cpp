/*
 * Keeps shared objects shared when an object graph is saved, loaded or copied. On saving, Register
 * gives each object a file number; the first reference writes the body and later ones the number
 * alone. On loading, RegisterAs maps those numbers to the objects read, and Lookup resolves later
 * references. The constructors that take an archive exchange the default objects first, so these
 * have their numbers before other references are handled. RemapRef uses the same table to give
 * references to one original the same copy.
 */
#include "foundation/IdentityMapper.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "platform/core/CException.h"

#include <mutex>

namespace
{
std::mutex g_sourceMutex;
std::function<IdentityMapper::DefaultObjects()> g_defaultObjectsSource;

IdentityMapper::DefaultObjects CurrentDefaultObjects()
{
    std::function<IdentityMapper::DefaultObjects()> source;
    {
        std::lock_guard lock(g_sourceMutex);
        // Copied under the lock and called after it is released, so a source that calls
        // SetDefaultObjectsSource does not deadlock.
        source = g_defaultObjectsSource;
    }
    return source ? source() : IdentityMapper::DefaultObjects{};
}
} // namespace

void IdentityMapper::SetDefaultObjectsSource(std::function<DefaultObjects()> source)
{
    std::lock_guard lock(g_sourceMutex);
    g_defaultObjectsSource = std::move(source);
}

IdentityMapper::DefaultObjects IdentityMapper::GetDefaultObjects()
{
    return CurrentDefaultObjects();
}

IdentityMapper::IdentityMapper(ArchiveWrapper& ar)
{
    ExchangeDefaultIdentities(ar);
}

IdentityMapper::IdentityMapper(ArchiveWrapper& ar, bool reducedFormat) : m_reducedFormat(reducedFormat)
{
    ExchangeDefaultIdentities(ar);
}

IdentityMapper::IdentityMapper(PartListPtr parts) : m_parts(std::move(parts)) {}

IdentityMapper::IdentityMapper(PartListPtr parts, ArchiveWrapper& ar) : m_parts(std::move(parts))
{
    ExchangeDefaultIdentities(ar);
}

void IdentityMapper::ExchangeDefaultIdentities(ArchiveWrapper& ar)
{
    // One number per default object goes to the file, in list order and without a count, so saving
    // and loading need lists of the same length and order.
    const DefaultObjects defaults = CurrentDefaultObjects();
    if (ar.IsStoring())
    {
        for (const Object& object : defaults)
        {
            Register(object);
            // A null entry is not registered but still writes 0, which keeps the later ones in
            // place.
            ar.WriteULongLong(GetFileNumber(object));
        }
        return;
    }
    if (!ar.IsUsable())
        return;
    for (const Object& object : defaults)
    {
        ULONGLONG identity = 0;
        ar.ReadULongLong(identity);
        if (identity != 0 && object)
            RegisterAs(object, identity);
    }
}

bool IdentityMapper::Contains(const Object& object) const
{
    return object && m_objects.count(object->GetIdentity()) != 0;
}

IdentityMapper::Object IdentityMapper::Lookup(ULONGLONG identity) const
{
    const auto found = m_objects.find(identity);
    return found == m_objects.end() ? nullptr : found->second;
}

// Registering again replaces the pointer, but try_emplace keeps the first number. The size is
// taken before the insertion, so the third distinct object gets 3.
void IdentityMapper::Register(const Object& object)
{
    if (!object)
        return;
    m_objects[object->GetIdentity()] = object;
    // Numbers start at 1: a 0 among the default objects stands for none.
    m_fileNumbers.try_emplace(object->GetIdentity(), m_fileNumbers.size() + 1);
}

ULONGLONG IdentityMapper::GetFileNumber(const Object& object) const
{
    if (!object)
        return 0;
    const auto found = m_fileNumbers.find(object->GetIdentity());
    return found == m_fileNumbers.end() ? 0 : found->second;
}

// Gives no file number, so GetFileNumber still returns 0 for an object known only this way.
void IdentityMapper::RegisterAs(const Object& object, ULONGLONG identity)
{
    if (object)
        m_objects[identity] = object;
}

// The callers rely on this not returning, since they go on to use or return the pointer they
// tested.
void IdentityMapper::ThrowUnresolved(ArchiveWrapper& ar)
{
    ThrowBadSchema(ar);
}

// On loading, object is the one to fill; a known reference returns the mapped object instead, so
// callers must keep the returned one.
IdentityMapper::Object IdentityMapper::SerializeRef(ArchiveWrapper& ar,
                                                    const std::shared_ptr<IdentityMapper>& mapper,
                                                    const Object& object)
{
    if (!object)
        throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
    if (ar.IsStoring())
    {
        const bool known = mapper->GetFileNumber(object) != 0;
        // Registered before its body, so a body that refers back to its own object
        // writes a reference instead of itself again.
        if (!known)
            mapper->Register(object);
        // The first time an object numbered 5 is met, this writes false and 5 and the body
        // follows; later it is just true and 5.
        ar.WriteBool(known).WriteULongLong(mapper->GetFileNumber(object));
        if (!known)
            object->SerializeBody(ar, mapper);
        return object;
    }
    bool known = false;
    ULONGLONG identity = 0;
    ar.ReadBool(known).ReadULongLong(identity);
    if (known)
    {
        Object mapped = mapper->Lookup(identity);
        if (!mapped)
            ThrowUnresolved(ar);
        return mapped;
    }
    // Mapped before the body is read, so that a reference in the body back to this object
    // resolves.
    mapper->RegisterAs(object, identity);
    object->SerializeBody(ar, mapper);
    return object;
}

// Works like SerializeRef, but a type code stands between number and body, from which the factory
// builds the object on loading; the object passed in is then ignored.
IdentityMapper::Object IdentityMapper::SerializeNewRef(ArchiveWrapper& ar,
                                                       const std::shared_ptr<IdentityMapper>& mapper,
                                                       const Factory& factory, const Object& object)
{
    if (ar.IsStoring())
    {
        if (!object)
            throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
        const bool known = mapper->GetFileNumber(object) != 0;
        if (!known)
            mapper->Register(object);
        ar.WriteBool(known).WriteULongLong(mapper->GetFileNumber(object));
        if (!known)
        {
            ar.WriteUnsigned(static_cast<unsigned>(object->GetTypeCode()));
            object->SerializeBody(ar, mapper);
        }
        return object;
    }
    bool known = false;
    ULONGLONG identity = 0;
    ar.ReadBool(known).ReadULongLong(identity);
    if (known)
    {
        Object mapped = mapper->Lookup(identity);
        if (!mapped)
            ThrowUnresolved(ar);
        return mapped;
    }
    unsigned typeCode = 0;
    ar.ReadUnsigned(typeCode);
    Object created = factory ? factory(typeCode) : nullptr;
    // Without an object for the type code the body cannot be read, so loading stops here.
    if (!created)
        ThrowUnresolved(ar);
    mapper->RegisterAs(created, identity);
    created->SerializeBody(ar, mapper);
    return created;
}

IdentityMapper::Object IdentityMapper::RemapRef(const std::shared_ptr<IdentityMapper>& mapper,
                                                const Object& object)
{
    if (!object || object->IsDefaultPrototype())
        return object;
    if (object->IsRemappedOnLockProject())
    {
        const ULONGLONG identity = object->GetIdentity();
        if (Object mapped = mapper->Lookup(identity))
            return mapped;
        Object copy = object->CloneForLock(mapper);
        if (!copy)
            return object;
        // Stored under the original's identity, so the next reference to the original gets this
        // same copy.
        mapper->RegisterAs(copy, identity);
        return copy;
    }
    object->KeepRef(mapper);
    return object;
}
