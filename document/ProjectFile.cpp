/*
 * Writes and reads a whole project as a header followed by blocks in a fixed order, leaving the
 * content of each block to an IProjectFileBody. Store and Load handle the outer schema and
 * document version, while StoreBody and LoadBody handle the current layout and must stay in step
 * with each other. Older document versions go to the body's own legacy reader. For a body that is
 * not detached, archive and newer-version errors come back as a LoadError that LoadErrorMessage
 * turns into text; a detached body passes them on as exceptions.
 */
#include "document/ProjectFile.h"

#include "document/IProjectFileBody.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FutureSchemaException.h"
#include "foundation/PreferenceIds.h"
#include "foundation/RealArchive.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/Prompt.h"

namespace
{
// "Pro-Rate Costs" is written with every project; a locked project keeps its own.
bool ProRatePreferenceValue()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs && prefs->GetBool(PrefId::PickListProRateCosts);
}

// Keeps the body's use of file names for defaults switched on for one scope. The destructor
// switches it off even when storing throws. Copying is barred, since a second destructor would
// switch it off too early.
class DefaultNamesForFile
{
public:
    explicit DefaultNamesForFile(IProjectFileBody& body) : m_body(body)
    {
        m_body.UseFileNamesForDefaults(true);
    }
    ~DefaultNamesForFile() { m_body.UseFileNamesForDefaults(false); }
    DefaultNamesForFile(const DefaultNamesForFile&) = delete;
    DefaultNamesForFile& operator=(const DefaultNamesForFile&) = delete;

private:
    IProjectFileBody& m_body;
};

void StoreBody(RealArchive& ar, IProjectFileBody& body)
{
    DefaultNamesForFile names(body);
    // The last header field is the compact flag. It is written as false, so LoadBody takes its
    // full branch for files stored here.
    ar.WriteInt(ProjectFile::BodyVersion)
        .WriteString(ProjectFile::ProductName)
        .WriteString(GetResourceText(ProjectFile::WriterVersionTextId))
        .WriteBool(false);
    const auto mapper = body.MakeIdentityMapper(ar);
    const bool locked = body.IsLocked();
    ar.WriteUnsigned(locked ? 1 : 0);
    ar.WriteBool(locked ? body.GetProRateForFile() : ProRatePreferenceValue());
    body.SerializeRootComponent(ar);
    body.SerializeComponents(ar);
    body.SerializeSettings(ar, mapper);
    body.SerializeSubAssemblies(ar);
    body.SerializeParts(IProjectFileBody::MilledParts, ar, mapper);
    body.SerializeParts(IProjectFileBody::OtherItems, ar, mapper);
    body.SerializeParts(IProjectFileBody::LaborParts, ar, mapper);
    body.SerializeOptimization(ar, locked, mapper);
    body.SerializeProposal(ar);
    body.SerializeCustomColumns(ar);
}

void LoadBody(RealArchive& ar, IProjectFileBody& body)
{
    const int version = ReadNonZeroVersion(ar);
    bool compact = false;
    if (version >= ProjectFile::WriterFieldsSince)
    {
        // The writer's name and version are read before the version is judged, so that the
        // exception for a newer file can say which program wrote it.
        CString writerName;
        CString writerVersion;
        ar.ReadString(writerName).ReadString(writerVersion).ReadBool(compact);
        if (version > ProjectFile::BodyVersion)
            throw FutureSchemaException(writerName, writerVersion, ar.GetFilePath());
    }
    else if (version < 0)
        ThrowBadSchema(ar);
    // The mapper's own block follows the header, so a newer file is recognised before anything else.
    const auto mapper = body.MakeIdentityMapper(ar);
    unsigned locked = 0;
    bool proRate = false;
    ar.ReadUnsigned(locked).ReadBool(proRate);
    // The lock state is set before any block is read, so the body already knows it while loading.
    // A detached body records the lock but does not enter locked mode.
    body.SetLocked(locked != 0);
    if (locked != 0)
    {
        // The pro-rate choice stays with the project; the user's preference is left alone.
        body.TakeLockedProRate(proRate);
        if (!body.IsDetached())
            body.EnterLockedProjectMode();
    }
    // A compact file holds just settings, milled parts and optimization, and the remaining blocks
    // are not touched.
    if (compact)
    {
        body.SerializeSettings(ar, mapper);
        body.SerializeParts(IProjectFileBody::MilledParts, ar, mapper);
        body.RelinkParts();
        body.SerializeOptimization(ar, locked != 0, mapper);
        return;
    }
    body.SerializeRootComponent(ar);
    body.SerializeComponents(ar);
    body.SerializeSettings(ar, mapper);
    body.SerializeSubAssemblies(ar);
    body.SerializeParts(IProjectFileBody::MilledParts, ar, mapper);
    body.SerializeParts(IProjectFileBody::OtherItems, ar, mapper);
    body.SerializeParts(IProjectFileBody::LaborParts, ar, mapper);
    // Relinking waits until all the part blocks are in and comes before the optimization block.
    // The compact branch keeps the same order.
    body.RelinkParts();
    body.SerializeOptimization(ar, locked != 0, mapper);
    body.SerializeProposal(ar);
    // Files from before CustomColumnsSince end with the proposal, so reading on would run past
    // their content.
    if (version >= ProjectFile::CustomColumnsSince)
        body.SerializeCustomColumns(ar);
}
} // namespace

namespace ProjectFile
{
void Store(CArchive& ar, IProjectFileBody& body)
{
    // These two numbers go to the archive directly, ahead of the wrapper, and Load takes them back
    // in the same order.
    ar << static_cast<unsigned>(Schema) << static_cast<unsigned>(DocumentVersion);
    RealArchive wrapper(ar);
    StoreBody(wrapper, body);
}

LoadError Load(CArchive& ar, IProjectFileBody& body)
{
    LoadError error;
    body.SetLocked(false);
    try
    {
        unsigned schema = 0;
        unsigned documentVersion = 0;
        ar >> schema;
        if (schema < OldestSchema)
            AfxThrowArchiveException(CArchiveException::badSchema);
        // Set before any body is read, because the legacy settings loader tests the object schema.
        ar.SetObjectSchema(schema);
        ar >> documentVersion;
        RealArchive wrapper(ar);
        // Only older document versions take the legacy path. A higher one goes to LoadBody, where
        // the body's own version decides whether the file is too new.
        if (documentVersion < DocumentVersion)
        {
            if (documentVersion < OldestLegacyVersion)
                AfxThrowArchiveException(CArchiveException::badSchema);
            body.ReadLegacy(wrapper, documentVersion);
            body.RelinkParts();
        }
        else
            LoadBody(wrapper, body);
        // Reached only when everything was read. After a reported failure this step has not run or
        // not finished, and the body may be partly filled.
        body.AfterLoad();
    }
    catch (const FutureSchemaException& e)
    {
        // A detached body has its caller deal with the error. Otherwise the writer's details are
        // kept, and they later select the newer-version message.
        if (body.IsDetached())
            throw;
        error.failed = true;
        error.writerName = e.GetWriterName();
        error.writerVersion = e.GetWriterVersion();
    }
    catch (const CArchiveException&)
    {
        if (body.IsDetached())
            throw;
        error.failed = true;
    }
    return error;
}

// The project is first stored completely in memory, so an exception while storing leaves the file
// on disk as it was. The inner block closes and destroys the archive before the bytes are taken.
bool SaveToFile(const CString& path, IProjectFileBody& body, int* errorOut)
{
    CMemFile memory;
    memory.SetFilePath(path);
    {
        CArchive ar(&memory, CArchive::store);
        Store(ar, body);
        ar.Close();
    }
    const std::vector<BYTE>& data = memory.GetData();
    return WriteFileAtomically(path, data.data(), data.size(), errorOut);
}

// A file of zero length returns the same result as a load without errors and leaves the body
// untouched, its lock state included. While the file is open, others may read it but not write to
// it.
LoadError LoadFromFile(const CString& path, IProjectFileBody& body)
{
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    if (file.GetLength() == 0)
        return LoadError{};
    CArchive ar(&file, CArchive::load);
    return Load(ar, body);
}

CString LoadErrorMessage(const LoadError& error)
{
    // Only a newer file supplies a writer version, so an empty one means the damaged-file text.
    // Otherwise the message gets the file's version first and the installed one second.
    if (error.writerVersion.IsEmpty())
        return GetResourceText(DamagedFileTextId);
    CString message;
    const CString format = GetResourceText(NewerVersionTextId);
    const CString installed = GetResourceText(WriterVersionTextId);
    message.FormatMessage(format, static_cast<LPCTSTR>(error.writerVersion), static_cast<LPCTSTR>(installed));
    return message;
}

void ShowDocumentLoadError(const LoadError& error)
{
    AfxMessageBox(LoadErrorMessage(error), MB_OK);
}
} // namespace ProjectFile
