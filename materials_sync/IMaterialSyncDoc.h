#pragma once

// What the synchronisation asks of the document beside IDoc.
class IMaterialSyncDoc
{
public:
    virtual ~IMaterialSyncDoc() = default;

    // A project is open: it has a file name or unsaved changes.
    virtual bool HoldsProject() const = 0;
    // Every optimized-material entry of the bills is complete, so the project can be locked.
    virtual bool AreOptimizedEntriesComplete() const = 0;
};
