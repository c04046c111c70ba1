/*
 * Checks the object runtime: class lookup and creation by name, exceptions, lists with stable
 * positions, and storing collections through an archive. The small classes declared first each use
 * a different level of runtime support, from type information alone to full serialization. The
 * storing tests write to a memory file, close the archive, and load from the same bytes into new
 * collections. The last test tries to register a second class under a name already taken.
 */
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"
#include "platform/core/Prompt.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
class CRuntimeBase : public CObject
{
    DECLARE_SERIAL(CRuntimeBase)
};
IMPLEMENT_SERIAL(CRuntimeBase, CObject, VERSIONABLE_SCHEMA | 15)

class CRuntimeDerived : public CRuntimeBase
{
    DECLARE_SERIAL(CRuntimeDerived)
public:
    int m_value = 3;
};
IMPLEMENT_SERIAL(CRuntimeDerived, CRuntimeBase, VERSIONABLE_SCHEMA | 15)

class CRuntimeDynamicOnly : public CObject
{
    // Gives type information only, so the runtime can name the class but not create it.
    DECLARE_DYNAMIC(CRuntimeDynamicOnly)
};
IMPLEMENT_DYNAMIC(CRuntimeDynamicOnly, CObject)

// Holds a second interface before its CObject part.
struct IRuntimeSlot
{
    virtual ~IRuntimeSlot() = default;
    int m_slot = 1;
};
// CObject is the second base, so its part does not start where the whole object starts. Creation
// has to return the adjusted CObject pointer.
class CRuntimeMixed : public IRuntimeSlot, public CObject
{
    DECLARE_DYNCREATE(CRuntimeMixed)
};
IMPLEMENT_DYNCREATE(CRuntimeMixed, CObject)

std::vector<BYTE> StoreList(CObList& list)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    // Closing writes out what the archive still buffers, so it must come before the file's data is
    // taken.
    ar.Close();
    return file.GetData();
}
} // namespace

TEST(ObjectRuntime, ClassesAreFoundByTheirExactNameAndCreated)
{
    EXPECT_EQ(CRuntimeClass::FromName("CRuntimeDerived"), RUNTIME_CLASS(CRuntimeDerived));
    EXPECT_EQ(CRuntimeClass::FromName(L"CObList"), RUNTIME_CLASS(CObList));
    EXPECT_EQ(CRuntimeClass::FromName("cruntimederived"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);

    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CRuntimeDerived"));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CRuntimeBase)));
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(created->IsKindOf(RUNTIME_CLASS(CObList)));
    // The top bit is the versionable flag and the low bits hold the schema: 0x80000000 | 15 =
    // 0x8000000F.
    EXPECT_EQ(RUNTIME_CLASS(CRuntimeDerived)->m_wSchema, 0x8000000Fu);
    EXPECT_TRUE(created->IsSerializable());

    EXPECT_EQ(RUNTIME_CLASS(CRuntimeDynamicOnly)->CreateObject(), nullptr);
    const CRuntimeDynamicOnly dynamicOnly;
    EXPECT_FALSE(dynamicOnly.IsSerializable());

    std::unique_ptr<CObject> mixed(RUNTIME_CLASS(CRuntimeMixed)->CreateObject());
    ASSERT_TRUE(mixed);
    // With an unadjusted pointer this virtual call would go through the table of IRuntimeSlot
    // instead.
    EXPECT_EQ(mixed->GetRuntimeClass(), RUNTIME_CLASS(CRuntimeMixed));
}

TEST(ObjectRuntime, ExceptionsAreCaughtByReferenceToTheirBases)
{
    try
    {
        AfxThrowArchiveException(CArchiveException::badSchema, L"/data/Matls.pkm");
    }
    catch (CException& e)
    {
        ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CArchiveException)));
        auto& archiveError = static_cast<CArchiveException&>(e);
        EXPECT_EQ(archiveError.m_cause, 7);
        EXPECT_NE(e.GetErrorMessage().Find(L"/data/Matls.pkm"), -1);
        wchar_t shortBuffer[8];
        // Eight characters hold 7 of the message and the terminator; a cut message still counts as
        // success.
        EXPECT_TRUE(e.GetErrorMessage(shortBuffer, 8));
        EXPECT_EQ(CString(shortBuffer).GetLength(), 7);
        CScriptedPromptProvider prompts;
        // While the scope lives, ReportError puts its question to the scripted provider, which
        // records the text and type compared below.
        CPromptProviderScope scope(&prompts);
        EXPECT_EQ(e.ReportError(MB_OK | MB_ICONERROR), IDOK);
        ASSERT_EQ(prompts.GetQuestions().size(), 1u);
        EXPECT_EQ(prompts.GetQuestions()[0].text, e.GetErrorMessage());
        EXPECT_EQ(prompts.GetQuestions()[0].type, MB_OK | MB_ICONERROR);
        // The C++ runtime owns an exception caught by reference, so Delete must leave the object
        // itself to it.
        e.Delete();
    }
    try
    {
        AfxThrowFileException(CFileException::diskFull, ENOSPC, L"x.pkd");
    }
    catch (std::exception& e)
    {
        // The same exceptions can be caught as std::exception, with the path as narrow text in
        // what().
        EXPECT_NE(std::string(e.what()).find("x.pkd"), std::string::npos);
    }
    EXPECT_EQ(CFileException::OsErrorToException(ENOENT), CFileException::fileNotFound);
    // A non-blocking file lock reports EWOULDBLOCK when another holder has the file, hence the
    // sharing violation.
    EXPECT_EQ(CFileException::OsErrorToException(EWOULDBLOCK), CFileException::sharingViolation);
}

TEST(ObjectRuntime, ListPositionsSurviveInsertsAndRemovals)
{
    CRuntimeBase a, b, c;
    CTypedPtrList<CObList, CRuntimeBase*> list;
    list.AddTail(&b);
    // Taken while b is the only entry. It must still name b after a is put before it and c after
    // it, so that RemoveAt takes out the middle of a, b, c.
    const POSITION posB = list.GetHeadPosition();
    list.AddHead(&a);
    list.InsertAfter(posB, &c);
    ASSERT_EQ(list.GetCount(), 3);
    std::vector<CRuntimeBase*> order;
    // GetNext returns the entry at pos and moves pos on; pos becomes null after the tail, which
    // ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        order.push_back(list.GetNext(pos));
    EXPECT_EQ(order, (std::vector<CRuntimeBase*>{&a, &b, &c}));
    list.RemoveAt(posB);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &c);
    EXPECT_EQ(list.Find(&c), list.GetTailPosition());
    EXPECT_EQ(list.Find(&b), nullptr);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_THROW(list.GetHead(), std::out_of_range);
}

TEST(ObjectRuntime, StringCollectionsRoundTrip)
{
    CStringList names;
    names.AddTail(L"Board Foot");
    names.AddTail(L"");
    // 300 characters are more than a one-byte length can count.
    names.AddTail(CString(L'x', 300));
    CStringArray letters;
    letters.Add(L"A");
    letters.Add(L"ZZ");

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        names.Serialize(ar);
        letters.Serialize(ar);
        ar.Close();
    }
    // Storing leaves the file position at the end, so loading would otherwise find no data.
    file.SeekToBegin();
    CStringList namesBack;
    CStringArray lettersBack;
    // Loading must replace old contents: if this entry stayed, the size would be 3 instead of 2.
    lettersBack.Add(L"stale");
    {
        CArchive ar(&file, CArchive::load);
        namesBack.Serialize(ar);
        lettersBack.Serialize(ar);
    }
    ASSERT_EQ(namesBack.GetCount(), 3);
    POSITION pos = namesBack.GetHeadPosition();
    EXPECT_EQ(namesBack.GetNext(pos), L"Board Foot");
    EXPECT_EQ(namesBack.GetNext(pos), L"");
    EXPECT_EQ(namesBack.GetNext(pos), CString(L'x', 300));
    ASSERT_EQ(lettersBack.GetSize(), 2);
    EXPECT_EQ(lettersBack[1], L"ZZ");
    EXPECT_THROW(lettersBack.GetAt(2), std::out_of_range);
}

TEST(ObjectRuntime, ListOfDerivedObjectsRoundTripsWithTheirClasses)
{
    CRuntimeBase base;
    CRuntimeDerived derived;
    derived.m_value = 9;
    CObList list;
    list.AddTail(&derived);
    list.AddTail(&base);
    // A null entry is stored too and keeps its place in the list.
    list.AddTail(nullptr);
    const std::vector<BYTE> bytes = StoreList(list);
    list.RemoveAll();

    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CObList back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetCount(), 3);
    // Loaded objects belong to the caller, so each one goes into an owning pointer as it leaves
    // the list.
    std::unique_ptr<CObject> first(back.RemoveHead());
    std::unique_ptr<CObject> second(back.RemoveHead());
    EXPECT_EQ(first->GetRuntimeClass(), RUNTIME_CLASS(CRuntimeDerived));
    EXPECT_EQ(second->GetRuntimeClass(), RUNTIME_CLASS(CRuntimeBase));
    EXPECT_EQ(back.GetHead(), nullptr);
}

// Googletest runs suites whose name ends in DeathTest before the others, since forking is
// unreliable once threads exist.
TEST(ObjectRuntimeDeathTest, ASecondClassUnderATakenNameIsAnError)
{
    // Registering one class again changes nothing.
    const AFX_CLASSINIT again(RUNTIME_CLASS(CRuntimeDerived));
    EXPECT_EQ(CRuntimeClass::FromName("CRuntimeDerived"), RUNTIME_CLASS(CRuntimeDerived));

    // Another class under its name would make stored objects read back as the wrong class.
    static CRuntimeClass impostor = {"CRuntimeDerived", static_cast<int>(sizeof(CObject)), 1, nullptr,
                                     RUNTIME_CLASS(CObject)};
    // In a debug build the registration must abort, which is checked in a child process. In a
    // release build the statement runs right here, and the lookup below must still find the first
    // class.
    EXPECT_DEBUG_DEATH(AFX_CLASSINIT{&impostor}, "registered twice");
    EXPECT_EQ(CRuntimeClass::FromName("CRuntimeDerived"), RUNTIME_CLASS(CRuntimeDerived));
}
