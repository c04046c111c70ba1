#pragma once

#include "platform/core/CObject.h"

#include <memory>

class ArchiveWrapper;

namespace legacy
{
// The old optimizer's local-optimization setting: a mode, the geometry style a layout was made
// in, and a flag.
class ILocalOptimizer
{
public:
    virtual ~ILocalOptimizer() = default;
    virtual std::shared_ptr<ILocalOptimizer> Clone() const = 0;
    virtual int GetMode() const = 0;
    virtual bool GetFlag() const = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual int GetStyle() const = 0;
    virtual void SetStyle(int style) = 0;
    // The body without class information.
    virtual void LoadThrough(ArchiveWrapper& ar) = 0;
};

class CLocalOptimizer : public CObject, public ILocalOptimizer
{
    DECLARE_SERIAL(CLocalOptimizer)

public:
    static constexpr int NewestVersion = 3;

    CLocalOptimizer() = default;
    // Reading only: nothing of it is written again.
    void Serialize(CArchive& ar) override;

    std::shared_ptr<ILocalOptimizer> Clone() const override;
    int GetMode() const override { return m_mode; }
    bool GetFlag() const override { return m_flag; }
    void SetFlag(bool flag) override { m_flag = flag; }
    int GetStyle() const override { return m_style; }
    void SetStyle(int style) override { m_style = style; }
    void LoadThrough(ArchiveWrapper& ar) override;

private:
    int m_mode = 0;
    int m_style = 0;
    bool m_flag = true;
};

// A setting for a layout stored without one: its flag is set when the project packs other
// materials with strategy 1.
std::shared_ptr<ILocalOptimizer> CreateDefaultLocalOptimizer(bool flag);
// A setting stored with its class information; null for a stored null.
std::shared_ptr<ILocalOptimizer> ReadLocalOptimizer(CArchive& ar);
}
