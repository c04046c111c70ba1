#pragma once

#include <optional>

// PSO: project settings option. Whether the parts of a multi-part edit agree on one choice shown in
// the editor, which value they share and whether the user changed it. Holds no reference to a part.
class PSOGroupEditStatus
{
public:
    // An opaque choice value the editor supplies (a material reference or a code); null is "none".
    using Value = const void*;

    PSOGroupEditStatus() = default;
    virtual ~PSOGroupEditStatus() = default;
    PSOGroupEditStatus(const PSOGroupEditStatus&) = default;
    PSOGroupEditStatus& operator=(const PSOGroupEditStatus&) = default;

    // The value; empty when no value is set, so a caller can never take "not set" for a choice.
    virtual std::optional<Value> GetValue() const;
    // Starts a new collection with the first part's value.
    virtual void StartWith(Value value);
    // Adds one more part's value.
    virtual void Add(Value value);
    // The user chose a value.
    virtual void Set(Value value);

    void MarkMixed(Value value);
    bool IsUniform() const { return m_uniform; }
    bool IsSetByUser() const { return m_setByUser; }

protected:
    Value m_value = nullptr;
    bool m_uniform = false;
    bool m_setByUser = false;
};

// PSON: project settings option or none. Adds whether the choice is present at all and whether its
// presence differs between the parts.
class PSONGroupEditStatus final : public PSOGroupEditStatus
{
public:
    enum Mode
    {
        Absent = 0,
        Present = 1,
        Mixed = 2
    };

    PSONGroupEditStatus() = default;
    ~PSONGroupEditStatus() override = default;
    PSONGroupEditStatus(const PSONGroupEditStatus&) = default;
    PSONGroupEditStatus& operator=(const PSONGroupEditStatus&) = default;

    // "None" (a null value) while the choice is absent.
    std::optional<Value> GetValue() const override;
    void StartWith(Value value) override;
    void Add(Value value) override;
    void Set(Value value) override;

    int GetMode() const { return m_mode; }
    bool IsNotMixed() const { return m_mode != Mixed; }
    bool IsChanged() const { return m_changed || m_setByUser; }
    bool GetFlag() const { return m_uniform; }
    // Present when it was not, else absent; returns whether it is now present.
    bool ToggleMode();

private:
    static int ModeOf(Value value) { return value ? Present : Absent; }

    int m_mode = Absent;
    bool m_changed = false;
};
