#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Takes typed values off the front of a fuzz input; once the bytes run out every value is 0.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    // A number in [low, high].
    int Range(int low, int high)
    {
        const unsigned span = static_cast<unsigned>(high - low) + 1;
        return low + static_cast<int>(Word() % span);
    }
    bool Bool() { return (Byte() & 1) != 0; }
    // Everything not yet taken.
    std::vector<std::uint8_t> Rest()
    {
        std::vector<std::uint8_t> rest(m_data + m_pos, m_data + m_size);
        m_pos = m_size;
        return rest;
    }
    // The bytes up to the next separator byte (or the end), without it.
    std::string Until(std::uint8_t separator)
    {
        std::string part;
        while (m_pos < m_size && m_data[m_pos] != separator)
            part += static_cast<char>(m_data[m_pos++]);
        if (m_pos < m_size)
            ++m_pos;
        return part;
    }
    bool Empty() const { return m_pos >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Stops the run with the message: the fuzzer and the seed driver both see it as a crash.
[[noreturn]] void FuzzFail(const std::string& message);
