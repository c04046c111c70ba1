#pragma once

#include "document/ILegacyProjectReader.h"
#include "platform/core/Tchar.h"

#include <memory>
#include <utility>
#include <vector>

class ArchiveWrapper;
class CArchive;
class CLaborPart;
class CMilledPart;
class CNonMilledPart;
class IBandingMaterial;
class IProjectFileBody;
template <class Part>
class PartContainer;
struct ProjectContents;

namespace legacy
{
using BandingList = std::vector<std::shared_ptr<IBandingMaterial>>;

// Reads the body of one project file of document version 4 to 7 into fresh contents. It lives for
// one load; the banding list read from a locked project goes with it.
class LegacyDocumentReader
{
public:
    static constexpr DWORD OldestVersion = 4;
    static constexpr DWORD NewestVersion = 7;

    LegacyDocumentReader(ProjectContents& contents, IProjectFileBody& body, ArchiveWrapper& ar);

    void Read(DWORD documentVersion);

    const BandingList& GetBandingList() const { return m_bandings; }

private:
    void ReadBandingList();
    void ReadOldBandingList();
    void ReadBody(DWORD documentVersion);
    // The database's banding of each name read, added without the command history once the whole
    // file has been read.
    void AddBandingsToDatabase();
    void RelinkPartMaterials();
    // The milled parts with the numbers the file gave them, which its layouts name; the project
    // numbers its parts anew.
    std::vector<std::pair<int, CMilledPart*>> NumberedParts() const;
    void LockConvertedProject();

    ProjectContents& m_contents;
    IProjectFileBody& m_body;
    ArchiveWrapper& m_ar;
    BandingList m_bandings;
    std::vector<int> m_storedNumbers;
};

// The banding list of version-7 projects and of old databases: marker 50, a count, then per entry a
// kind code and a banding body. Deleted entries are dropped. Loading only.
void SerializeBandingList(BandingList& list, ArchiveWrapper& ar);

// Appends to storedNumbers, when given, each part's number as the file stored it.
void ReadMilledPartList(PartContainer<CMilledPart>& parts, ArchiveWrapper& ar,
                        std::vector<int>* storedNumbers = nullptr);
void ReadOtherPartList(PartContainer<CNonMilledPart>& parts, ArchiveWrapper& ar);
void ReadLaborPartList(PartContainer<CLaborPart>& parts, ArchiveWrapper& ar);

// The installed form of the reader.
class LegacyProjectReader : public ILegacyProjectReader
{
public:
    void Read(ProjectContents& contents, IProjectFileBody& body, ArchiveWrapper& ar,
              DWORD documentVersion) override;
};
}
