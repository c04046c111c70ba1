#pragma once

#include "foundation/PinId.h"

class ArchiveWrapper;

// The pin identity that materials, stock rows and banding carry, so that what a pinned layout
// diagram uses is recognised again after saving, reading or merging.
class PinnableID
{
public:
    PinnableID() = default;
    PinnableID(const PinnableID&) = default;
    PinnableID& operator=(const PinnableID&) = default;
    virtual ~PinnableID() = default;

    PinId GetPinnableID() const { return m_pinId; }
    void SetValue(const PinId& value) { m_pinId = value; }
    // Makes the identity when it is not set; an identity already set is kept.
    void EnsurePinnableID() { m_pinId.Create(); }
    void ClearPinnableID()
    {
        m_pinId.Clear();
        OnPinnableIDCleared();
    }
    void SerializePinnableID(ArchiveWrapper& ar) { m_pinId.Serialize(ar); }

protected:
    // Called after the identity was cleared.
    virtual void OnPinnableIDCleared() {}

private:
    PinId m_pinId;
};
