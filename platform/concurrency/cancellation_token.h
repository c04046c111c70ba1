#pragma once

#include "platform/concurrency/scheduler.h"

#include <atomic>
#include <memory>

namespace concurrency
{

// The reading side of a cancellation request: cheap to copy and safe to ask from any thread.
class cancellation_token
{
public:
    // A token that is never cancelled.
    static cancellation_token none() { return cancellation_token(nullptr); }

    bool is_canceled() const { return m_state && m_state->load(std::memory_order_acquire); }
    bool is_cancelable() const { return m_state != nullptr; }

    friend bool operator==(const cancellation_token&, const cancellation_token&) = default;

private:
    friend class cancellation_token_source;
    explicit cancellation_token(std::shared_ptr<std::atomic<bool>> state) : m_state(std::move(state)) {}

    std::shared_ptr<std::atomic<bool>> m_state;
};

// The writing side: cancel() is seen by every token taken from this source or its copies.
class cancellation_token_source
{
public:
    cancellation_token_source() = default;

    cancellation_token get_token() const { return cancellation_token(m_state); }
    void cancel() const { m_state->store(true, std::memory_order_release); }

    friend bool operator==(const cancellation_token_source&, const cancellation_token_source&) = default;

private:
    std::shared_ptr<std::atomic<bool>> m_state = std::make_shared<std::atomic<bool>>(false);
};

} // namespace concurrency
