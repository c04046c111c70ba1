// The raw-materials database in its files: the layout, the loaders with their fallbacks, and
// the safe writing of the database, its backup and its copies.
#include "foundation/ArchiveVersion.h"
#include "foundation/FileUtilities.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/CNMBanding.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/DatabaseTexts.h"
#include "materials/ILegacyMaterialsReader.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialsFileNames.h"
#include "materials/NMCategory.h"
#include "materials/SimpleBanding.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"

#include <array>
#include <exception>
#include <mutex>

namespace
{
constexpr int kLogInfo = 0;
constexpr int kLogWarning = 2;
constexpr int kLogError = 3;

// Schema words of the older layouts.
constexpr DWORD kFirstAcceptedSchema = 0x80000004;
// Schema words from 0x80000004 up to this one carry no version number and go whole to the legacy
// reader; a higher word is followed by a version.
constexpr DWORD kLastSchemaFormSchema = 0x8000000A;
// Versions 0 to 2 go to the legacy reader, 3 is the full file and 4 the reduced one.
constexpr int kLastLegacyVersion = 2;

// The codes written before the references of the lists that store one.
constexpr unsigned kNominalSizeCode = 1;
// ReadFull reads this code and the nominal size code back without checking them, but they hold
// their place in the layout.
constexpr unsigned kBandingCode = 0;

std::mutex g_legacyMutex;
// Not owned. The mutex guards the pointer, not the calls made through it, so a reader must stay
// alive until a load that fetched it has ended.
ILegacyMaterialsReader* g_legacyReader = nullptr;

std::mutex g_programFolderMutex;
CString g_programFolder;

const IdentityMapper::Factory kMaterialFactory = [](unsigned code) { return CreateMaterialByTypeCode(code); };
const IdentityMapper::Factory kCategoryFactory = [](unsigned code) {
    return NMCategory::CreateStoredByTypeCode(code);
};

// A negative count is refused because the loop in ReadList would simply skip it, and the following
// list would then be read from the wrong place. Zero is a valid empty list.
int ReadCount(ArchiveWrapper& ar)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    return count;
}

template <class T, class List>
void WriteReferences(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, const List& list)
{
    ar.WriteInt(static_cast<int>(list.size()));
    for (const auto& item : list)
        IdentityMapper::SerializeRef(ar, mapper, item);
}

// The reading side is ReadTypedReference, which must be given the same factory as was used here.
template <class List>
void WriteTypedReferences(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                          const IdentityMapper::Factory& factory, const List& list)
{
    ar.WriteInt(static_cast<int>(list.size()));
    for (const auto& item : list)
        IdentityMapper::SerializeNewRef(ar, mapper, factory, item);
}

// The code goes before the reference of each element, so the reader has to take one code per
// element, not one per list.
template <class List>
void WriteCodedReferences(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, const List& list,
                          unsigned code)
{
    ar.WriteInt(static_cast<int>(list.size()));
    for (const auto& item : list)
    {
        ar.WriteUnsigned(code);
        IdentityMapper::SerializeRef(ar, mapper, item);
    }
}

// The result is what SerializeRef returns, cast to T; callers must use it and not assume it is the
// object they passed as fresh.
template <class T>
std::shared_ptr<T> ReadReference(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                 const IdentityMapper::Object& fresh)
{
    return IdentityMapper::CastRef<T>(ar, IdentityMapper::SerializeRef(ar, mapper, fresh));
}

template <class T>
std::shared_ptr<T> ReadTypedReference(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                      const IdentityMapper::Factory& factory)
{
    return IdentityMapper::CastRef<T>(ar, IdentityMapper::SerializeNewRef(ar, mapper, factory, nullptr));
}

// Reads a list whose elements all come from one maker.
template <class List, class ReadOne>
void ReadList(ArchiveWrapper& ar, List& list, ReadOne readOne)
{
    // A throw halfway leaves the elements read so far in the list. ReadFile therefore empties the
    // material lists on failure, and FinishFailedLoad rebuilds the nominal sizes.
    list.clear();
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i)
        list.push_back(readOne());
}

bool FileExists(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

void ReportFileError(int osError, const CString& path)
{
    CFileException(CFileException::OsErrorToException(osError), osError, path).ReportError();
}
} // namespace

// Returns the reader that was installed before, so a caller can put it back later. Null
// uninstalls, after which files in the older layouts are refused as a bad schema.
ILegacyMaterialsReader* SetLegacyMaterialsReader(ILegacyMaterialsReader* reader)
{
    std::lock_guard lock(g_legacyMutex);
    ILegacyMaterialsReader* previous = g_legacyReader;
    g_legacyReader = reader;
    return previous;
}

ILegacyMaterialsReader* GetLegacyMaterialsReader()
{
    std::lock_guard lock(g_legacyMutex);
    return g_legacyReader;
}

CString CMaterials::GetProgramDatabaseFolder()
{
    {
        // The copy is made under the lock, and the lock is released before GetProgramFolder is
        // called.
        std::lock_guard lock(g_programFolderMutex);
        if (!g_programFolder.IsEmpty())
            return g_programFolder;
    }
    return GetProgramFolder();
}

void CMaterials::SetProgramDatabaseFolder(const CString& folder)
{
    std::lock_guard lock(g_programFolderMutex);
    // An empty folder removes the override, so GetProgramDatabaseFolder falls back to the real
    // program folder.
    g_programFolder = folder;
}

void CMaterials::Serialize(CArchive& ar)
{
    // The flag is cleared before anything is read or written, in both directions. A caller that
    // stores to memory must restore it itself, as MakeFileBytes does.
    SetDirty(false);
    if (ar.IsStoring())
    {
        const DWORD schema = kSchemaWord;
        ar.Write(&schema, sizeof schema);
        RealArchive wrapper(ar);
        wrapper.WriteInt(kFullVersion);
        WriteFull(wrapper);
        return;
    }
    // The schema word comes before everything else. With VERSIONABLE_SCHEMA masked off, 0x8000000F
    // becomes 15, which is set as the archive's object schema before the bodies are read.
    DWORD schema = 0;
    ar.EnsureRead(&schema, sizeof schema);
    // The comparison is unsigned, so a word without the high bit, such as 0x00000008, is also
    // refused here.
    if (schema < kFirstAcceptedSchema)
        throw CArchiveException(CArchiveException::badSchema);
    // The bodies that follow read their layout from the file's schema.
    ar.SetObjectSchema(schema & ~VERSIONABLE_SCHEMA);
    RealArchive wrapper(ar);
    if (schema <= kLastSchemaFormSchema)
    {
        ILegacyMaterialsReader* legacy = GetLegacyMaterialsReader();
        if (!legacy)
            ThrowBadSchema(wrapper);
        legacy->ReadSchemaForm(*this, wrapper, schema);
        return;
    }
    int version = 0;
    wrapper.ReadInt(version);
    // The casts let one comparison cover 0 to 2: a version of -1 becomes 4294967295, passes this
    // branch and ends in ThrowBadSchema below.
    if (static_cast<unsigned>(version) <= static_cast<unsigned>(kLastLegacyVersion))
    {
        ILegacyMaterialsReader* legacy = GetLegacyMaterialsReader();
        if (!legacy)
            ThrowBadSchema(wrapper);
        legacy->ReadVersionForm(*this, wrapper, version);
        return;
    }
    if (version == kFullVersion)
        ReadFull(wrapper);
    else if (version == kReducedVersion)
        ReadReduced(wrapper);
    else
        ThrowBadSchema(wrapper);
}

void CMaterials::WriteFull(ArchiveWrapper& ar)
{
    // One mapper serves all the lists of the file, as in ReadFull. The lists must be written in
    // exactly the order ReadFull takes them, because nothing in the layout names a list or marks
    // where it starts.
    auto mapper = std::make_shared<IdentityMapper>(ar);
    m_unitNames.Serialize(ar.GetArchive());
    WriteTypedReferences(ar, mapper, kCategoryFactory, m_categories);
    WriteCodedReferences(ar, mapper, m_nominalSizes, kNominalSizeCode);
    WriteCodedReferences(ar, mapper, m_roughLumber, MaterialType::RoughLumber);
    WriteTypedReferences(ar, mapper, kMaterialFactory, m_dimLumber);
    WriteTypedReferences(ar, mapper, kMaterialFactory, m_sheetGoods);
    ar.WriteInt(static_cast<int>(m_otherItems.size()));
    for (const auto& item : m_otherItems)
    {
        // Here the code does matter: this list mixes two classes, and ReadFull picks the class to
        // create from it. A new kind of item needs a branch there too, or the file can no longer
        // be loaded.
        ar.WriteUnsigned(static_cast<unsigned>(item->GetTypeCode()));
        IdentityMapper::SerializeRef(ar, mapper, item);
    }
    WriteCodedReferences(ar, mapper, m_labor, MaterialType::Labor);
    WriteCodedReferences(ar, mapper, m_banding, kBandingCode);
    WriteReferences<CVendor>(ar, mapper, m_vendors);
}

void CMaterials::WriteReducedDatabase(CArchive& ar)
{
    // The schema word is the same as in the full file; the version number alone sends Serialize to
    // ReadReduced when loading.
    const DWORD schema = kSchemaWord;
    ar.Write(&schema, sizeof schema);
    RealArchive wrapper(ar);
    wrapper.WriteInt(kReducedVersion);
    auto mapper = std::make_shared<IdentityMapper>(wrapper, true);
    WriteTypedReferences(wrapper, mapper, kMaterialFactory, m_sheetGoods);
    WriteReferences<CVendor>(wrapper, mapper, m_vendors);
}

void CMaterials::ReadStoredUnitNames(ArchiveWrapper& ar)
{
    // The stored list has to be consumed even though the current names do not come from it, since
    // the categories follow directly in the file.
    CStringList stored;
    stored.Serialize(ar.GetArchive());
    m_storedUnitNames.clear();
    for (POSITION pos = stored.GetHeadPosition(); pos;)
        m_storedUnitNames.push_back(stored.GetNext(pos));
    ResetUnitNames();
}

void CMaterials::ReadFull(ArchiveWrapper& ar)
{
    auto mapper = std::make_shared<IdentityMapper>(ar);
    ReadStoredUnitNames(ar);
    ReadList(ar, m_categories, [&] { return ReadTypedReference<NMCategory>(ar, mapper, kCategoryFactory); });
    // The code is read and dropped, here and for rough lumber, labor and banding, because these
    // lists hold a single kind. Leaving the read out would shift everything after it.
    ReadList(ar, m_nominalSizes, [&] {
        unsigned code = 0;
        ar.ReadUnsigned(code);
        return ReadReference<CNominalSize>(ar, mapper, NewNominalSize());
    });
    ReadList(ar, m_roughLumber, [&] {
        unsigned code = 0;
        ar.ReadUnsigned(code);
        return ReadReference<CRoughLumber>(ar, mapper, std::make_shared<CRoughLumber>());
    });
    ReadList(ar, m_dimLumber, [&] { return ReadTypedReference<CDimLumber>(ar, mapper, kMaterialFactory); });
    ReadList(ar, m_sheetGoods,
             [&] { return ReadTypedReference<CSheetGoodEx>(ar, mapper, kMaterialFactory); });
    ReadList(ar, m_otherItems, [&]() -> std::shared_ptr<CNonMilledMaterial> {
        unsigned code = 0;
        ar.ReadUnsigned(code);
        // An unknown code leaves a body nobody can skip: the rest of the file would be misread.
        if (code == static_cast<unsigned>(MaterialType::OtherItem))
            return ReadReference<CNonMilledMaterial>(ar, mapper, std::make_shared<CNonMilledMaterial>());
        if (code == static_cast<unsigned>(MaterialType::OtherItemBanding))
            return ReadReference<CNonMilledMaterial>(ar, mapper, std::make_shared<legacy::CNMBanding>());
        ThrowBadSchema(ar);
    });
    ReadList(ar, m_labor, [&] {
        unsigned code = 0;
        ar.ReadUnsigned(code);
        return ReadReference<CLaborMaterial>(ar, mapper, std::make_shared<CLaborMaterial>());
    });
    ReadList(ar, m_banding, [&] {
        unsigned code = 0;
        ar.ReadUnsigned(code);
        return ReadReference<IBandingMaterial>(ar, mapper, CreateSimpleBanding());
    });
    ReadList(ar, m_vendors, [&] { return ReadReference<CVendor>(ar, mapper, std::make_shared<CVendor>()); });
    // These steps must follow the lists: ReadList clears its list first, so an entry added earlier
    // would be lost. The choices come last so that they are built from the final contents.
    EnsureUnnamedVendor();
    EnsureUnspecifiedCategory();
    RefreshChoices();
}

void CMaterials::ReadReduced(ArchiveWrapper& ar)
{
    // The reduced file holds just sheet goods and vendors. Everything else is emptied or set to
    // the built-in values, so that nothing from an earlier load is mixed with it.
    m_categories.clear();
    ResetUnitNames();
    m_nominalSizes.clear();
    CreateDefaultNominalSizes();
    m_roughLumber.clear();
    m_dimLumber.clear();
    m_otherItems.clear();
    m_labor.clear();
    m_banding.clear();
    // This can run before the lists are read because the reduced file has no categories that would
    // replace it; the unnamed vendor has to wait until the vendors are in.
    EnsureUnspecifiedCategory();
    auto mapper = std::make_shared<IdentityMapper>(ar);
    ReadList(ar, m_sheetGoods,
             [&] { return ReadTypedReference<CSheetGoodEx>(ar, mapper, kMaterialFactory); });
    ReadList(ar, m_vendors, [&] { return ReadReference<CVendor>(ar, mapper, std::make_shared<CVendor>()); });
    EnsureUnnamedVendor();
    RefreshChoices();
}

std::vector<BYTE> CMaterials::MakeFileBytes(bool reduced, const CString& path)
{
    // Writing is not saving: the modified flag changes only once the file is on disk.
    const bool wasDirty = IsDirty();
    // The file is built in memory, and the path is merely attached to it. Nothing on disk is
    // touched here.
    CMemFile file;
    file.SetFilePath(path);
    try
    {
        CArchive ar(&file, CArchive::store);
        if (reduced)
            WriteReducedDatabase(ar);
        else
            Serialize(ar);
        // Closing flushes the archive's buffer into the memory file, so it must come before
        // GetData. Inside the try block, a failing flush restores the modified flag as well.
        ar.Close();
    }
    catch (...)
    {
        SetDirty(wasDirty);
        throw;
    }
    SetDirty(wasDirty);
    return file.GetData();
}

bool CMaterials::WriteDatabaseFile(const CString& folder, bool reduced, bool keepBackup)
{
    const CString path = folder + (reduced ? MaterialsFile::Reduced : MaterialsFile::Database);
    // The bytes are made before the writer is opened, so an exception while serializing leaves the
    // folder untouched. It passes to the caller rather than becoming a false result.
    const std::vector<BYTE> bytes = MakeFileBytes(reduced, path);
    AtomicFileWriter writer(path);
    if (!writer.Open() || !writer.Write(bytes.data(), bytes.size()))
    {
        ReportFileError(writer.GetLastErrno(), path);
        return false;
    }
    if (keepBackup && FileExists(path))
    {
        // The previous file becomes the backup only now that the new one is complete; the copy
        // replaces the old backup in one step, so a failure here leaves it whole.
        const CString backup = folder + MaterialsFile::Backup;
        // FALSE lets the copy replace an existing backup. A failure is logged and the store goes
        // on, since the new contents matter more than the old copy.
        if (!CopyFile(path, backup, FALSE))
            SessionLog::Instance().Log(kLogWarning,
                                       L"Could not keep the previous materials file as " + backup);
    }
    if (!writer.Commit())
    {
        ReportFileError(writer.GetLastErrno(), path);
        return false;
    }
    return true;
}

bool CMaterials::Store()
{
    // No is the default button, and declining returns false with the flags unchanged, so the
    // contents still count as modified.
    if (m_loadFailed && AfxMessageBox(GetResourceText(DatabaseText::StoreOverFailedLoad),
                                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
    // After a main file that was damaged or could not be opened, m_mainFileGood is false and the
    // existing backup is left alone.
    if (!WriteDatabaseFile(m_folder, false, m_mainFileGood))
        return false;
    m_loadFailed = false;
    m_mainFileGood = true;
    SetDirty(false);
    return true;
}

bool CMaterials::StoreIfDirty()
{
    // True also means there was nothing to store.
    return !IsDirty() || Store();
}

bool CMaterials::StoreCopyTo(const CString& folder)
{
    // The result is not needed: the copy is made from memory, not from the stored file, so it is
    // written even if the user declines this store.
    StoreIfDirty();
    return WriteDatabaseFile(folder, false, true);
}

bool CMaterials::StoreReducedCopyTo(const CString& folder)
{
    // No backup is kept, because the backup name belongs to the full database and the old reduced
    // file would be copied over it.
    return WriteDatabaseFile(folder, true, false);
}

bool CMaterials::HasDatabaseIn(const CString& folder, bool includeReduced)
{
    if (FileExists(folder + MaterialsFile::Database))
        return true;
    return includeReduced && FileExists(folder + MaterialsFile::Reduced);
}

bool CMaterials::HasDatabaseFile()
{
    return FileExists(m_folder + MaterialsFile::Database);
}

bool CMaterials::HasReducedDatabaseIn(const CString& folder)
{
    return FileExists(folder + MaterialsFile::Reduced);
}

CMaterials::ReadResult CMaterials::ReadFile(const CString& path)
{
    // The status supplies the modification time that becomes m_loadTime, and it separates a
    // missing file from one that exists but cannot be opened. The loaders treat those two
    // differently.
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return ReadResult::Missing;
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return ReadResult::NotOpened;
    try
    {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
    }
    catch (CException&)
    {
        EmptyMaterialLists();
        return ReadResult::Damaged;
    }
    catch (std::exception&)
    {
        // Whatever else a damaged file makes go wrong is the same damaged file.
        EmptyMaterialLists();
        return ReadResult::Damaged;
    }
    // Set only after a complete read, so a failed attempt leaves the previous load time and
    // failure mark in place.
    m_loadTime = status.m_mtime.GetTime();
    m_loadFailed = false;
    return ReadResult::Read;
}

void CMaterials::FinishFailedLoad(int textId)
{
    AfxMessageBox(GetResourceText(textId), MB_OK);
    // A failed read may have left part of the sizes; the built-in ones replace them.
    m_nominalSizes.clear();
    CreateDefaultNominalSizes();
    ResetUnitNames();
    // From now on Store asks before writing, until a file is read successfully or a store
    // succeeds.
    m_loadFailed = true;
}

bool CMaterials::LoadPlain(bool fromAlternateFolder)
{
    const CString path = (fromAlternateFolder ? m_alternateFolder : m_folder) + MaterialsFile::Database;
    const ReadResult result = ReadFile(path);
    // The mark concerns the folder Store writes to, so a load from the alternate folder leaves it
    // alone. A missing file counts as good because there is nothing bad to copy over the backup;
    // an unopened one does not, as its contents are unknown.
    if (!fromAlternateFolder)
        m_mainFileGood = result == ReadResult::Read || result == ReadResult::Missing;
    switch (result)
    {
    case ReadResult::Read:
        return true;
    case ReadResult::Missing:
        SessionLog::Instance().Log(kLogWarning, L"Materials file does not exist: " + path);
        break;
    case ReadResult::Damaged:
        SessionLog::Instance().Log(kLogError, L"Error reading materials file:");
        break;
    case ReadResult::NotOpened:
        break;
    }
    FinishFailedLoad(DatabaseText::DatabaseUnavailable);
    return false;
}

bool CMaterials::LoadWithFallbacks(bool fromAlternateFolder)
{
    const CString dir = fromAlternateFolder ? m_alternateFolder : m_folder;
    // Runs parallel to the candidates by index, so both must keep the same order; 0 means the
    // normal file was read and no message is due.
    const std::array<int, 4> notices = {0, DatabaseText::ReducedCopyUsed, DatabaseText::BackupUsed,
                                        DatabaseText::DefaultsUsed};
    std::vector<CString> candidates = {dir + MaterialsFile::Database, dir + MaterialsFile::Reduced,
                                       dir + MaterialsFile::Backup};
    if (!fromAlternateFolder)
        candidates.push_back(GetProgramDatabaseFolder() + MaterialsFile::Defaults);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const ReadResult result = ReadFile(candidates[i]);
        // If the main file is damaged, the reduced one missing and the backup readable, the loop
        // ends at i = 2: the user sees BackupUsed and m_mainFileGood stays false, so the next
        // store does not replace that backup with the damaged file.
        if (i == 0 && !fromAlternateFolder)
            m_mainFileGood = result == ReadResult::Read || result == ReadResult::Missing;
        if (result != ReadResult::Read)
            continue;
        if (notices[i] != 0)
            AfxMessageBox(GetResourceText(notices[i]), MB_OK);
        return true;
    }
    FinishFailedLoad(DatabaseText::NoDatabaseFiles);
    return false;
}

bool CMaterials::CopyDefaultDatabase(const CString& folder)
{
    const CString program = GetProgramDatabaseFolder();
    const CString target = folder + MaterialsFile::Database;
    // The first source that can be copied wins and lands under the normal database name. TRUE
    // makes CopyFile fail on an existing target, so false means either no usable source or a
    // database already in the folder.
    for (const wchar_t* name : {MaterialsFile::Database, MaterialsFile::Backup, MaterialsFile::Defaults})
        if (FileExists(program + name) && CopyFile(program + name, target, TRUE))
            return true;
    return false;
}
