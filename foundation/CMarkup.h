#pragma once

#include "foundation/CMoney.h"
#include "foundation/IFieldParseable.h"
#include "platform/core/CString.h"

class ArchiveWrapper;

// What a stock row or labor entry adds to a cost: nothing, an amount, or a percentage.
class CMarkup : public IFieldParseable
{
public:
    static constexpr int None = 0;
    static constexpr int Amount = 1;
    static constexpr int Percent = 2;

    CMarkup() = default;
    explicit CMarkup(const CString& text) { ParseText(text); }
    CMarkup(const CMarkup&) = default;
    CMarkup& operator=(const CMarkup&) = default;
    ~CMarkup() override = default;

    bool operator==(const CMarkup& other) const;
    bool operator!=(const CMarkup& other) const { return !(*this == other); }

    int GetKind() const { return m_kind; }
    const CMoney& GetAmount() const { return m_amount; }
    // The percentage as a fraction: 0.125 for 12.5 %.
    float GetPercent() const { return m_percent; }

    CString FormatText() const;
    CMoney Apply(const CMoney& cost) const;
    void Reset();
    // "12.5%" gives a percentage, "5" an amount; text that is neither gives no markup.
    void ParseText(const CString& text);
    // A markup the user typed or a file gave: an empty text clears it, and a text that is neither
    // an amount nor a percentage is refused (false, markup untouched) instead of clearing it.
    static bool ReadText(const CString& text, CMarkup& markup);
    bool IsValid() const;

    bool GetField(CParseField& field, int wanted) const override;
    bool SetField(const CParseField& field) override;
    virtual void Serialize(ArchiveWrapper& ar);

private:
    CMoney m_amount;
    float m_percent = 0.0f;
    int m_kind = None;
};
