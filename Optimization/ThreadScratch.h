#pragma once

#include <utility>
#include <vector>

namespace optimization
{

// A T lent from a per-thread stock for one scope and handed back at its end, so that work run
// many times over (and nesting: a trial fills its own copy) keeps its storage instead of
// allocating it each time. The value comes as it was left: the borrower clears what it needs.
template <class T>
class ThreadScratch
{
public:
    ThreadScratch()
    {
        std::vector<T>& stock = Stock();
        if (!stock.empty())
        {
            m_value = std::move(stock.back());
            stock.pop_back();
        }
    }
    ~ThreadScratch()
    {
        try
        {
            Stock().push_back(std::move(m_value));
        }
        catch (...)
        {
            // Without room to keep it, the storage goes with the scope.
        }
    }
    ThreadScratch(const ThreadScratch&) = delete;
    ThreadScratch& operator=(const ThreadScratch&) = delete;

    T& Get() { return m_value; }

private:
    static std::vector<T>& Stock()
    {
        thread_local std::vector<T> stock;
        return stock;
    }

    T m_value{};
};

} // namespace optimization
