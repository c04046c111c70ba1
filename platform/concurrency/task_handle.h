#pragma once

#include "platform/concurrency/scheduler.h"

#include <utility>

namespace concurrency
{

// A unit of work for a task group. A group runs it by reference, so the handle must outlive the
// wait on the group it was given to.
template <typename Function>
class task_handle
{
public:
    explicit task_handle(const Function& function) : m_function(function) {}
    explicit task_handle(Function&& function) : m_function(std::move(function)) {}

    task_handle(const task_handle&) = default;
    task_handle& operator=(const task_handle&) = delete;

    void operator()() const { m_function(); }

private:
    Function m_function;
};

template <typename Function>
task_handle<Function> make_task(const Function& function)
{
    return task_handle<Function>(function);
}

} // namespace concurrency
