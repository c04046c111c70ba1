#pragma once

#include "platform/core/CObject.h"
#include "platform/ui/WinTypes.h"

#include <functional>
#include <vector>

class CCmdUI;
class CCmdTarget;

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Given to OnCmdMsg to ask only whether a target handles a command: the handler is not run.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

// The base of every object that takes commands. A class fills its handler tables in its
// constructor with the ON_ macros below, so the tables read like the framework's message maps;
// an entry made later (by a derived class) wins over an earlier one for the same message.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI) or a control's
    // notification code. Answers whether a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    using CommandHandler = std::function<void()>;
    using CommandRangeHandler = std::function<void(UINT)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;
    using UpdateRangeHandler = std::function<void(CCmdUI*)>;
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;

    // The handler of a message, or null.
    const MessageHandler* FindMessageHandler(UINT message) const;
    // The reflected handler of a notification the window sends its parent, or null.
    const CommandHandler* FindReflectHandler(UINT code) const;

protected:
    void MapCommand(UINT nID, CommandHandler handler)
    {
        MapControlRange(CN_COMMAND, nID, nID, Ignore(handler));
    }
    void MapCommandRange(UINT nFirst, UINT nLast, CommandRangeHandler handler)
    {
        MapControlRange(CN_COMMAND, nFirst, nLast, std::move(handler));
    }
    void MapUpdateCommandUI(UINT nID, UpdateHandler handler)
    {
        MapUpdateCommandUIRange(nID, nID, std::move(handler));
    }
    void MapUpdateCommandUIRange(UINT nFirst, UINT nLast, UpdateRangeHandler handler);
    void MapControl(UINT nCode, UINT nID, CommandHandler handler)
    {
        MapControlRange(nCode, nID, nID, Ignore(handler));
    }
    void MapControlRange(UINT nCode, UINT nFirst, UINT nLast, CommandRangeHandler handler);
    void MapMessage(UINT message, MessageHandler handler);
    void MapReflect(UINT nCode, CommandHandler handler);

    // The same for member functions of the class filling its table.
    template <class T>
    void MapCommand(UINT nID, void (T::*fn)())
    {
        MapCommand(nID, [this, fn] { (static_cast<T*>(this)->*fn)(); });
    }
    template <class T>
    void MapCommandRange(UINT nFirst, UINT nLast, void (T::*fn)(UINT))
    {
        MapCommandRange(nFirst, nLast, [this, fn](UINT id) { (static_cast<T*>(this)->*fn)(id); });
    }
    template <class T>
    void MapUpdateCommandUI(UINT nID, void (T::*fn)(CCmdUI*))
    {
        MapUpdateCommandUI(nID, [this, fn](CCmdUI* ui) { (static_cast<T*>(this)->*fn)(ui); });
    }
    template <class T>
    void MapUpdateCommandUIRange(UINT nFirst, UINT nLast, void (T::*fn)(CCmdUI*))
    {
        MapUpdateCommandUIRange(nFirst, nLast, [this, fn](CCmdUI* ui) { (static_cast<T*>(this)->*fn)(ui); });
    }
    template <class T>
    void MapControl(UINT nCode, UINT nID, void (T::*fn)())
    {
        MapControl(nCode, nID, [this, fn] { (static_cast<T*>(this)->*fn)(); });
    }
    template <class T>
    void MapMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM))
    {
        MapMessage(message, [this, fn](WPARAM w, LPARAM l) { return (static_cast<T*>(this)->*fn)(w, l); });
    }
    template <class T>
    void MapReflect(UINT nCode, void (T::*fn)())
    {
        MapReflect(nCode, [this, fn] { (static_cast<T*>(this)->*fn)(); });
    }

private:
    static CommandRangeHandler Ignore(CommandHandler handler)
    {
        return [handler = std::move(handler)](UINT) { handler(); };
    }

    struct CommandEntry
    {
        UINT code;
        UINT first;
        UINT last;
        CommandRangeHandler handler;
    };
    struct UpdateEntry
    {
        UINT first;
        UINT last;
        UpdateRangeHandler handler;
    };
    struct MessageEntry
    {
        UINT message;
        MessageHandler handler;
    };
    struct ReflectEntry
    {
        UINT code;
        CommandHandler handler;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
    std::vector<MessageEntry> m_messages;
    std::vector<ReflectEntry> m_reflects;
    int m_nWaitCursorCount = 0;
};

// Handler-table entries, written in a constructor.
#define ON_COMMAND(id, memberFxn) MapCommand((id), (memberFxn))
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) MapCommandRange((idFirst), (idLast), (memberFxn))
#define ON_UPDATE_COMMAND_UI(id, memberFxn) MapUpdateCommandUI((id), (memberFxn))
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                                               \
    MapUpdateCommandUIRange((idFirst), (idLast), (memberFxn))
#define ON_CONTROL(code, id, memberFxn) MapControl((code), (id), (memberFxn))
#define ON_BN_CLICKED(id, memberFxn) MapControl(BN_CLICKED, (id), (memberFxn))
#define ON_EN_CHANGE(id, memberFxn) MapControl(EN_CHANGE, (id), (memberFxn))
#define ON_EN_SETFOCUS(id, memberFxn) MapControl(EN_SETFOCUS, (id), (memberFxn))
#define ON_EN_KILLFOCUS(id, memberFxn) MapControl(EN_KILLFOCUS, (id), (memberFxn))
#define ON_CBN_SELCHANGE(id, memberFxn) MapControl(CBN_SELCHANGE, (id), (memberFxn))
#define ON_CBN_EDITCHANGE(id, memberFxn) MapControl(CBN_EDITCHANGE, (id), (memberFxn))
#define ON_LBN_SELCHANGE(id, memberFxn) MapControl(LBN_SELCHANGE, (id), (memberFxn))
#define ON_LBN_DBLCLK(id, memberFxn) MapControl(LBN_DBLCLK, (id), (memberFxn))
#define ON_MESSAGE(message, memberFxn) MapMessage((message), (memberFxn))
#define ON_CONTROL_REFLECT(code, memberFxn) MapReflect((code), (memberFxn))
