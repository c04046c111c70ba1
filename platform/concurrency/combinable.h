#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/combinable.h>

#include <utility>

namespace concurrency
{

// One value per thread, made on a thread's first local() and merged on the caller at the end,
// so parallel work can accumulate without locks.
template <typename T>
class combinable
{
public:
    combinable() = default;

    // Every thread's value starts as init().
    template <typename Init>
    explicit combinable(Init init) : m_values(std::move(init))
    {
    }

    T& local() { return m_values.local(); }
    T& local(bool& exists) { return m_values.local(exists); }

    void clear() { m_values.clear(); }

    // Folds every thread's value with op; a default value when no thread made one.
    template <typename Op>
    T combine(Op op) const
    {
        return m_values.combine(op);
    }

    template <typename Op>
    void combine_each(Op op) const
    {
        m_values.combine_each(op);
    }

private:
    mutable tbb::combinable<T> m_values;
};

} // namespace concurrency
