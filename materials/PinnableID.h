#pragma once

#include "foundation/PinId.h"

class ArchiveWrapper;

// The pin identity that materials, stock rows and banding carry, so that a pinned layout
// diagram finds the stock it uses again after a save or a merge.
class PinnableID
{
public:
    PinnableID() = default;
    PinnableID(const PinnableID&) = default;
    PinnableID& operator=(const PinnableID&) = default;
    virtual ~PinnableID() = default;

    PinId GetPinnableID() const { return m_pinId; }
    void SetValue(const PinId& value) { m_pinId = value; }
    // Makes an identity when there is none.
    void EnsurePinnableID() { m_pinId.Create(); }
    // Clears the identity, then tells the holder.
    void ClearPinnableID()
    {
        m_pinId.Clear();
        OnPinnableIDCleared();
    }
    void SerializePinnableID(ArchiveWrapper& ar) { m_pinId.Serialize(ar); }

protected:
    virtual void OnPinnableIDCleared() {}

private:
    PinId m_pinId;
};
