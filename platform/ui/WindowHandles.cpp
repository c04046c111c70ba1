/*
 * Gives windows numeric handles and carries messages to them across threads. RegisterWindow puts a
 * CWnd pointer into a mutex-guarded table, and LookupWindow turns a handle back into it. A posted
 * message travels as a Qt event to one receiver object, which looks the handle up again and calls
 * the window. SendMessage calls the window directly on the user-interface thread; on another
 * thread it posts with a shared Reply and blocks until the event has been handled or destroyed.
 */
#include "platform/ui/WindowHandles.h"

#include "platform/ui/CWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{

// Handles are multiples of this step so that a number never looks like a small id.
constexpr std::uintptr_t HandleStep = 4;
constexpr std::uintptr_t FirstHandle = 0x10000;

struct HandleTable
{
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, CWnd*> windows;
    std::uintptr_t next = FirstHandle;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

// The answer a cross-thread SendMessage waits for.
struct Reply
{
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    LRESULT result = 0;

    void Set(LRESULT value)
    {
        {
            const std::lock_guard lock(mutex);
            // The first answer stays: a handled event sets the window's result, and the Set(0)
            // from the event's destructor then changes nothing.
            if (done)
                return;
            done = true;
            result = value;
        }
        ready.notify_all();
    }
};

QEvent::Type PostedMessageType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class PostedMessage : public QEvent
{
public:
    PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l, std::shared_ptr<Reply> r)
        : QEvent(PostedMessageType()), hWnd(h), message(m), wParam(w), lParam(l), reply(std::move(r))
    {
    }
    // An event dropped unseen (the queue shut down) still frees a waiting sender.
    ~PostedMessage() override
    {
        if (reply)
            reply->Set(0);
    }

    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<Reply> reply;
};

class MessageQueue : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != PostedMessageType())
            return QObject::event(e);
        auto* posted = static_cast<PostedMessage*>(e);
        // Looked up only now, on the window's thread: a window destroyed since the post is not found.
        LRESULT result = 0;
        // LookupWindow has released the table's mutex by the time the window runs, so a handler
        // can register or unregister windows without a deadlock.
        if (CWnd* wnd = pkui::LookupWindow(posted->hWnd))
            result = wnd->SendMessage(posted->message, posted->wParam, posted->lParam);
        if (posted->reply)
            posted->reply->Set(result);
        return true;
    }
};

std::atomic<MessageQueue*> g_queue{nullptr};
std::atomic<QThread*> g_uiThread{nullptr};

bool Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, std::shared_ptr<Reply> reply)
{
    MessageQueue* queue = g_queue.load();
    if (!queue || !IsWindow(hWnd))
        return false;
    // postEvent takes ownership of the event. When Post returns false instead, nothing was queued
    // and the reply will not be filled, so SendMessage must not wait.
    QCoreApplication::postEvent(queue, new PostedMessage(hWnd, message, wParam, lParam, std::move(reply)));
    return true;
}

} // namespace

namespace pkui
{

void EnsureMessageQueue()
{
    if (g_queue.load())
        return;
    // Lives as long as the program: posts may arrive until the last moment.
    g_uiThread.store(QThread::currentThread());
    // A QObject belongs to the thread that creates it, so the first caller's event loop handles
    // the posts. The queue is stored after the thread, so whoever sees the queue also finds the
    // thread set.
    g_queue.store(new MessageQueue);
}

int PostedMessageEventType()
{
    return PostedMessageType();
}

bool IsUiThread()
{
    QThread* ui = g_uiThread.load();
    // Before the queue exists no thread is recorded, and every caller counts as the user-interface
    // thread.
    return !ui || ui == QThread::currentThread();
}

HWND RegisterWindow(CWnd* wnd)
{
    EnsureMessageQueue();
    HandleTable& table = Table();
    const std::lock_guard lock(table.mutex);
    // The counter only grows, giving 0x10000, 0x10004 and so on, so a destroyed window's handle is
    // not handed to the next one.
    const std::uintptr_t value = table.next;
    table.next += HandleStep;
    table.windows.emplace(value, wnd);
    return reinterpret_cast<HWND>(value);
}

void UnregisterWindow(HWND hWnd)
{
    HandleTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.windows.erase(reinterpret_cast<std::uintptr_t>(hWnd));
}

CWnd* LookupWindow(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    HandleTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const auto it = table.windows.find(reinterpret_cast<std::uintptr_t>(hWnd));
    return it == table.windows.end() ? nullptr : it->second;
}

} // namespace pkui

BOOL IsWindow(HWND hWnd)
{
    return pkui::LookupWindow(hWnd) != nullptr;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Post(hWnd, message, wParam, lParam, nullptr) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (pkui::IsUiThread())
    {
        CWnd* wnd = pkui::LookupWindow(hWnd);
        return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
    }
    auto reply = std::make_shared<Reply>();
    if (!Post(hWnd, message, wParam, lParam, reply))
        return 0;
    std::unique_lock lock(reply->mutex);
    // The condition covers an answer set before the wait starts as well as spurious wake-ups. The
    // user-interface thread has to be processing events, or the caller stays here.
    reply->ready.wait(lock, [&] { return reply->done; });
    return reply->result;
}
