#include "platform/core/CObject.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/TextEncoding.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace
{
struct ClassRegistry
{
    std::mutex mutex;
    std::map<std::string, CRuntimeClass*, std::less<>> byName;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

// Class names in archives are shorter than this; longer ones come only from damaged files.
constexpr WORD kMaxStoredClassName = 256;
} // namespace

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), AFX_NOT_SERIALIZABLE,
                                       nullptr, nullptr};
static const AFX_CLASSINIT pk_classinit_CObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext&) const {}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // The first registration of a name wins, so a stored name always means one class.
    const auto [it, added] = registry.byName.emplace(pNewClass->m_lpszClassName, pNewClass);
    if (added || it->second == pNewClass)
        return;
    // Two classes under one stored name: files would read back as whichever came first. That is
    // a mistake in the program, so it stops a debug build at once and is logged in any build.
    std::fprintf(stderr, "Class name \"%s\" is registered twice; the second class is ignored.\n",
                 pNewClass->m_lpszClassName);
    assert(!"class name registered twice");
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass)
    {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    ClassRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(std::string_view(lpszClassName));
    return it == registry.byName.end() ? nullptr : it->second;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    return FromName(ToUtf8(std::wstring_view(lpszClassName)).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    const std::string_view name(m_lpszClassName);
    if (name.size() >= kMaxStoredClassName)
        throw CArchiveException(CArchiveException::badClass, ar.m_strFileName);
    ar << static_cast<WORD>(m_wSchema) << static_cast<WORD>(name.size());
    ar.Write(name.data(), static_cast<UINT>(name.size()));
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    if (pwSchemaNum)
        *pwSchemaNum = wSchema;
    if (nLen >= kMaxStoredClassName)
        return nullptr;
    char szClassName[kMaxStoredClassName] = {};
    ar.EnsureRead(szClassName, nLen);
    // A zero byte inside the name would make it read as a shorter, different name.
    if (std::memchr(szClassName, '\0', nLen))
        return nullptr;
    szClassName[nLen] = '\0';
    return FromName(szClassName);
}
