#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

class CMilledPart;

// Whether a value entered in the Group Edit dialog would change a part; asked of the parts kept on
// pinned layout diagrams before the value is taken.
class IEditCheckerImpl
{
public:
    virtual ~IEditCheckerImpl() = default;
    virtual bool WouldChange(const CMilledPart& part) const = 0;
};

class PartHasDifferentCR final : public IEditCheckerImpl
{
public:
    explicit PartHasDifferentCR(int value) : m_value(value) {}
    bool WouldChange(const CMilledPart& part) const override;

private:
    int m_value;
};

// Thickness, width or length.
class PartHasDifferentDimension : public IEditCheckerImpl
{
public:
    using Getter = const CDimension& (CMilledPart::*)() const;
    PartHasDifferentDimension(const CDimension& value, Getter getter) : m_value(value), m_getter(getter) {}
    bool WouldChange(const CMilledPart& part) const override;

private:
    CDimension m_value;
    Getter m_getter;
};

class PartHasDifferentThickness final : public PartHasDifferentDimension
{
public:
    explicit PartHasDifferentThickness(const CDimension& value);
};

class PartHasDifferentWidth final : public PartHasDifferentDimension
{
public:
    explicit PartHasDifferentWidth(const CDimension& value);
};

class PartHasDifferentLength final : public PartHasDifferentDimension
{
public:
    explicit PartHasDifferentLength(const CDimension& value);
};

class PartHasDifferentMatName final : public IEditCheckerImpl
{
public:
    explicit PartHasDifferentMatName(const CString& value) : m_value(value) {}
    bool WouldChange(const CMilledPart& part) const override;

private:
    CString m_value;
};

class PartHasDifferentMatType final : public IEditCheckerImpl
{
public:
    explicit PartHasDifferentMatType(const CString& value) : m_value(value) {}
    bool WouldChange(const CMilledPart& part) const override;

private:
    CString m_value;
};

// The part would keep fewer copies than it has on pinned diagrams.
class PartHasTooFewCopies final : public IEditCheckerImpl
{
public:
    explicit PartHasTooFewCopies(int value) : m_value(value) {}
    bool WouldChange(const CMilledPart& part) const override;

private:
    int m_value;
};
