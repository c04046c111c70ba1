#pragma once

#include "platform/core/CObject.h"

#include <memory>

namespace legacy
{
// How the old optimizer created layouts. The oldest project settings store one; it is read to get
// past it and nothing of it is used.
class ILayoutCreator
{
public:
    virtual ~ILayoutCreator() = default;
};

class CLayoutCreator : public CObject, public ILayoutCreator
{
    DECLARE_SERIAL(CLayoutCreator)

public:
    static constexpr double DefaultRatio = 0.1;

    CLayoutCreator() = default;
    void Serialize(CArchive& ar) override;

    // A copy with the same values; the base class makes none.
    virtual std::unique_ptr<CLayoutCreator> Clone() const { return nullptr; }
    virtual int GetValue() const { return 0; }
    virtual bool GetBool() const { return true; }
    virtual int GetKind() const { return 0; }
    double GetRatio() const { return m_ratio; }
    void SetRatio(double ratio) { m_ratio = ratio; }

private:
    double m_ratio = DefaultRatio;
};

class CLargestStockFirstCreator : public CLayoutCreator
{
    DECLARE_SERIAL(CLargestStockFirstCreator)

public:
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CLayoutCreator> Clone() const override;
    int GetValue() const override { return m_value; }
    int GetKind() const override { return 1; }
    void SetValue(int value) { m_value = value; }

private:
    int m_value = 1;
};

class CEaseOfCutCreator : public CLayoutCreator
{
    DECLARE_SERIAL(CEaseOfCutCreator)

public:
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CLayoutCreator> Clone() const override;
    int GetValue() const override { return 1; }
    bool GetBool() const override { return false; }
    int GetKind() const override { return 2; }
};
}
