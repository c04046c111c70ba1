#pragma once

// PSO: primary, secondary or other. What the parts of a group edit share of one banding choice:
// the mode (0 none, 1 primary, 2 secondary, 3 other), whether they agree on it and whether the user
// changed it.
class PSOGroupEditStatus
{
public:
    static constexpr int None = 0;
    static constexpr int Primary = 1;
    static constexpr int Secondary = 2;
    static constexpr int Other = 3;

    PSOGroupEditStatus() = default;
    virtual ~PSOGroupEditStatus() = default;
    PSOGroupEditStatus(const PSOGroupEditStatus&) = default;
    PSOGroupEditStatus& operator=(const PSOGroupEditStatus&) = default;

    // Never 0: a choice never set reads as Other.
    virtual int Get() const;
    virtual void Reset(int value);
    // A part's mode; 0 is no opinion.
    virtual void Accumulate(int value);
    // The user's choice.
    virtual void Set(int value);

    void MarkMixed(int value);
    bool GetFlag() const { return m_same; }
    bool IsChanged() const { return m_changed; }
    int GetMode() const { return m_mode; }

protected:
    int m_mode = None;
    bool m_same = false;
    bool m_changed = false;
};

// PSON: the same with "none", for one edge: whether the edge is banded on none (0), all (1) or
// some (2) of the parts, and whether the user switched it.
class PSONGroupEditStatus final : public PSOGroupEditStatus
{
public:
    static constexpr int OnNone = 0;
    static constexpr int OnAll = 1;
    static constexpr int OnSome = 2;

    PSONGroupEditStatus() = default;
    ~PSONGroupEditStatus() override = default;
    PSONGroupEditStatus(const PSONGroupEditStatus&) = default;
    PSONGroupEditStatus& operator=(const PSONGroupEditStatus&) = default;

    // 0 while no part bands the edge.
    int Get() const override;
    void Reset(int value) override;
    void Accumulate(int value) override;
    void Set(int value) override;

    int GetOnOffState() const { return m_onOff; }
    bool IsNotMixed() const { return m_onOff != OnSome; }
    bool IsOnOffChanged() const { return m_onOffChanged; }
    bool IsAnyChanged() const { return m_onOffChanged || m_changed; }

private:
    int m_onOff = OnNone;
    bool m_onOffChanged = false;
};
