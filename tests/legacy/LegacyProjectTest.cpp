/*
 * Writes old project files into a temporary folder, opens them with CPKRDoc and checks parts,
 * settings, sub-assemblies and the converted mark. Test data flows from a Project description
 * through File to bytes, then through the fixture's Write to a path that the document opens. An
 * ordinary document reports a bad file through the returned LoadError, while a detached one lets
 * the CArchiveException out. Other tests save the loaded project and open it again, or cut and
 * flip bytes to show that a failed open leaves no milled parts behind.
 */
#include "tests/common/LegacyFileWriter.h"

#include "document/CPKRDoc.h"
#include "legacy/LegacyReaders.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "platform/core/CException.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace archive_bytes;
using namespace legacy_files;

namespace
{
class LegacyProject : public ::testing::Test
{
protected:
    // Returns the full path for CPKRDoc::Open. Calls with the default name all target the same
    // old.pkd, so a test that needs two files at once must pass a name.
    CString Write(const Bytes& bytes, const char* name = "old.pkd")
    {
        const auto path = folder.Path() / name;
        // The view carries an explicit length, because the binary data may contain zero bytes that
        // would end a plain C string.
        WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return CString(path.wstring().c_str());
    }
    // Combines Write and Open for tests that don't need the path afterwards.
    ProjectFile::LoadError Open(CPKRDoc& doc, const Bytes& bytes) { return doc.Open(Write(bytes)); }

    legacy::LegacyReaders readers;
    TempFolder folder;
};

std::vector<CString> Names(const SubAssemblyList& list)
{
    std::vector<CString> names;
    for (const auto& s : list)
        names.push_back(s->GetName());
    return names;
}
} // namespace

// Opens one equivalent project per supported version and expects the same content. The last row
// repeats version 7 with the older object-list schema, where the panel class and the labor parts
// differ.
TEST_F(LegacyProject, EveryVersionOpensWithItsPartsSettingsAndSubAssemblies)
{
    struct Case
    {
        uint32_t version;
        int settingsVersion;
        int optionsVersion;
        uint32_t schema;
    } cases[] = {
        {4, 3, 0, NewestSchema}, {5, 4, 1, NewestSchema},     {6, 5, 2, NewestSchema},
        {7, 6, 2, NewestSchema}, {7, 6, 2, ObjectListSchema},
    };
    for (const Case& c : cases)
    {
        Project p;
        p.version = c.version;
        p.settingsVersion = c.settingsVersion;
        p.options.version = c.optionsVersion;
        // The comparer and mode vary with the options version, so the expectations on the
        // objective and packing below can tell the versions apart.
        p.options.comparer = c.optionsVersion == 1 ? "CStockCompBySize" : "CStockCompByCost";
        p.options.mode = c.optionsVersion == 1 ? 2 : 1;
        p.schema = c.schema;
        const std::string what =
            "version " + std::to_string(c.version) + " schema " + std::to_string(c.schema);
        CPKRDoc doc;
        const auto error = Open(doc, File(p));
        ASSERT_FALSE(error.failed) << what;
        EXPECT_FALSE(doc.IsLocked()) << what;
        EXPECT_EQ(doc.GetProjectName(), CString(L"Kitchen")) << what;
        EXPECT_EQ(doc.GetProjSettings().GetNotes(), CString(L"Two walls")) << what;
        const auto& options = doc.GetProjSettings().GetOptimizationOptions();
        // The by-size comparer of options version 1 gives objective 0; the by-cost comparer of the
        // other versions gives 2.
        EXPECT_EQ(options.primaryObjective, c.optionsVersion == 1 ? 0 : 2) << what;
        // Options version 1 stores mode 2 and yields 2, version 2 stores mode 1 and yields 1, and
        // version 0 yields 1.
        EXPECT_EQ(options.packingPrimary, c.optionsVersion == 0 ? 1 : c.optionsVersion == 1 ? 2 : 1) << what;
        EXPECT_EQ(Names(doc.GetSubAssemblies()), (std::vector<CString>{L"Case", L"Drawer"})) << what;

        const auto& milled = doc.GetMilledParts().GetParts();
        // Must hold before milled[0] and milled[1] are used below.
        ASSERT_EQ(milled.size(), 2u) << what;
        EXPECT_EQ(milled[0]->GetDescription(), CString(L"Side")) << what;
        EXPECT_EQ(milled[0]->GetCopies(), 2) << what;
        EXPECT_EQ(milled[0]->GetSubAssemblyRef()->GetName(), CString(L"Case")) << what;
        EXPECT_TRUE(milled[0]->GetWidth().IsEqual(CDimension::FromInches(12))) << what;
        // A typed list makes a glued-up panel of type code 4 (its copies come from its pieces); the
        // object list names its class.
        const bool panel = dynamic_cast<PanelGlueupPart*>(milled[1]) != nullptr;
        EXPECT_EQ(panel, c.schema >= 0x8000000B) << what;
        // Only the object-list form checks the copies here, since a panel derives its own from its
        // pieces.
        if (!panel)
        {
            EXPECT_EQ(milled[1]->GetCopies(), 1) << what;
        }

        const auto& other = doc.GetOtherItems().GetParts();
        ASSERT_EQ(other.size(), 1u) << what;
        EXPECT_EQ(other[0]->GetMaterial()->GetName(), CString(L"Pull 96")) << what;
        EXPECT_DOUBLE_EQ(other[0]->GetAmount(), 8.0) << what;

        const auto& labor = doc.GetLaborParts().GetParts();
        // Labor parts are expected only from schema 0x8000000B on; under the object-list schema
        // the list must come back empty.
        if (c.schema >= 0x8000000B)
        {
            ASSERT_EQ(labor.size(), 1u) << what;
            EXPECT_EQ(labor[0]->GetMaterial()->GetName(), CString(L"Assembly")) << what;
            EXPECT_DOUBLE_EQ(labor[0]->GetAmount(), 1.5) << what;
        }
        else
            EXPECT_TRUE(labor.empty()) << what;
    }
}

// Loads an old project, saves it under another name and checks both the raw version field and the
// content after a second load.
TEST_F(LegacyProject, SavingWritesTheCurrentVersionThatReadsBackTheSame)
{
    const CString original = Write(File(Project{}));
    CPKRDoc doc;
    ASSERT_FALSE(doc.Open(original).failed);
    const CString saved = CString((folder.Path() / "saved.pkd").wstring().c_str());
    ASSERT_TRUE(doc.Save(saved));
    const std::string bytes = ReadBytes(folder.Path() / "saved.pkd");
    // Guards the memcpy below, which reads bytes 4 to 7.
    ASSERT_GE(bytes.size(), 8u);
    uint32_t version = 0;
    // The version lies at offset 4; copying it out avoids reading an integer through a char
    // pointer that may be misaligned.
    std::memcpy(&version, bytes.data() + 4, 4);
    EXPECT_EQ(version, ProjectFile::DocumentVersion);

    // A second document, so nothing left over from the first load can satisfy the checks.
    CPKRDoc again;
    ASSERT_FALSE(again.Open(saved).failed);
    EXPECT_EQ(again.GetProjectName(), CString(L"Kitchen"));
    EXPECT_EQ(again.GetProjSettings().GetOptimizationOptions(),
              doc.GetProjSettings().GetOptimizationOptions());
    ASSERT_EQ(again.GetMilledParts().GetCount(), 2u);
    EXPECT_EQ(again.GetMilledParts().GetParts()[0]->GetDescription(), CString(L"Side"));
    EXPECT_EQ(again.GetOtherItems().GetCount(), 1u);
    EXPECT_EQ(again.GetLaborParts().GetCount(), 1u);
    EXPECT_EQ(Names(again.GetSubAssemblies()), Names(doc.GetSubAssemblies()));
}

// Follows the mark through its life: set by opening an older file, cleared by a save, absent for a
// current file and cleared again by ClearProject.
TEST_F(LegacyProject, AnOlderFileStaysMarkedAsConvertedUntilTheProjectIsSaved)
{
    for (uint32_t version : {4u, 5u, 6u, 7u})
    {
        SCOPED_TRACE(version);
        Project p;
        p.version = version;
        const CString original = Write(File(p));
        // Taken before the open, so the later comparisons would reveal a write to the original by
        // either Open or Save.
        const std::string before = ReadBytes(folder.Path() / "old.pkd");
        CPKRDoc doc;
        ASSERT_FALSE(doc.Open(original).failed);
        EXPECT_TRUE(doc.IsConvertedFromOlderFile());
        EXPECT_EQ(ReadBytes(folder.Path() / "old.pkd"), before) << "opening writes nothing";

        const CString saved = CString((folder.Path() / "saved.pkd").wstring().c_str());
        ASSERT_TRUE(doc.Save(saved));
        EXPECT_FALSE(doc.IsConvertedFromOlderFile());
        EXPECT_EQ(ReadBytes(folder.Path() / "old.pkd"), before);

        CPKRDoc current;
        ASSERT_FALSE(current.Open(saved).failed);
        EXPECT_FALSE(current.IsConvertedFromOlderFile()) << "a file of today's version";
        // Opens the old file again so that the mark is set; without this step the check after
        // ClearProject would pass even if ClearProject left the mark alone.
        ASSERT_FALSE(current.Open(original).failed);
        current.ClearProject();
        EXPECT_FALSE(current.IsConvertedFromOlderFile()) << "a new project";
    }
}

// The constructor argument makes the document detached. Its parts load as usual, but notes and
// optimization options from the file are not taken over.
TEST_F(LegacyProject, ADetachedProjectKeepsOnlyTheProjectNameOfItsSettings)
{
    CPKRDoc doc(true);
    const auto error = doc.Open(Write(File(Project{})));
    ASSERT_FALSE(error.failed);
    EXPECT_EQ(doc.GetProjectName(), CString(L"Kitchen"));
    EXPECT_TRUE(doc.GetProjSettings().GetNotes().IsEmpty());
    // The options must equal those of newly made detached settings, which shows that the stored
    // ones were ignored.
    EXPECT_EQ(doc.GetProjSettings().GetOptimizationOptions(), ProjSettings(true).GetOptimizationOptions());
    EXPECT_EQ(doc.GetMilledParts().GetCount(), 2u);
}

// Checks refused version numbers in both document modes: first the returned error, then the
// exception a detached document passes on.
TEST_F(LegacyProject, DamagedFilesFailWithTheArchiveError)
{
    struct Case
    {
        const char* what;
        // Each entry's project comes from a lambda called on the spot, which changes one field of
        // the defaults.
        Project project;
    } cases[] = {
        {"document version 3",
         [] {
             Project p;
             p.version = 3;
             return p;
         }()},
        {"list version 3",
         [] {
             Project p;
             p.listVersion = 3;
             return p;
         }()},
        {"list version -1",
         [] {
             Project p;
             p.listVersion = -1;
             return p;
         }()},
    };
    for (const Case& c : cases)
    {
        CPKRDoc doc;
        const Bytes bytes = File(c.project);
        EXPECT_TRUE(Open(doc, bytes).failed) << c.what;
        // A failed open must not leave a half-read project in the document.
        EXPECT_EQ(doc.GetMilledParts().GetCount(), 0u) << c.what;
        // The user's message must be the same as for a bare failure with both strings empty, so no
        // detail of the damage reaches it. The same bytes are opened a second time here.
        EXPECT_EQ(ProjectFile::LoadErrorMessage(ProjectFile::LoadError{true, CString(), CString()}),
                  ProjectFile::LoadErrorMessage(Open(doc, bytes)))
            << c.what;
    }

    // A detached document gets the error itself, naming the file where the reader has it.
    Project listVersion;
    listVersion.listVersion = 3;
    CPKRDoc detached(true);
    const CString path = Write(File(listVersion), "bad.pkd");
    try
    {
        // The returned value is ignored, because a detached document is expected to throw before
        // returning.
        detached.Open(path);
        ADD_FAILURE() << "no error";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        EXPECT_EQ(e.m_strFileName, path);
    }
}

// Tries the default project, a version 4 project and one with object lists, so that the different
// reading paths all meet damaged input.
TEST_F(LegacyProject, EveryTruncationAndFlippedByteFailsCleanly)
{
    for (const Project& p : [] {
             Project four;
             four.version = 4;
             four.settingsVersion = 3;
             four.options.version = 0;
             Project objectLists;
             objectLists.schema = ObjectListSchema;
             return std::vector<Project>{Project{}, four, objectLists};
         }())
    {
        const Bytes whole = File(p);
        // Cuts start at eight bytes and end one byte short of the whole file; each of them must
        // fail.
        for (size_t n = 8; n < whole.size(); ++n)
        {
            CPKRDoc doc;
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_TRUE(Open(doc, cut).failed) << "version " << p.version << " cut at " << n;
            EXPECT_EQ(doc.GetMilledParts().GetCount(), 0u);
        }
        // Samples offsets 0, 3, 6 and so on, which includes the start of the file, unlike the cuts
        // above.
        for (size_t n = 0; n < whole.size(); n += 3)
        {
            Bytes flipped = whole;
            flipped[n] ^= 0xFF;
            CPKRDoc doc;
            const auto error = Open(doc, flipped);
            // A flipped text character may still read; whatever reads is a whole project.
            if (error.failed)
            {
                // Checked only after a failure, since a flip that still reads rightly leaves parts
                // in the document.
                EXPECT_EQ(doc.GetMilledParts().GetCount(), 0u) << n;
            }
        }
    }
}
