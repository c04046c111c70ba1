/*
 * Turns the print calls of tinyxml2 into chunks for a sink. The overridden hooks lead to Write,
 * which converts line ends, then to Append, which gathers the text, and to Flush, which hands it
 * out. Finish has to be called after printing, or the last partial chunk never reaches the sink.
 */
#include "Quillet/XFilePrinter.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace fhXml
{
namespace
{
constexpr size_t kChunkSize = 64 * 1024;
constexpr char kIndent[] = "    ";
} // namespace

XFilePrinter::XFilePrinter(Sink sink) : tinyxml2::XMLPrinter(nullptr, false, 0), m_sink(std::move(sink))
{
    m_buffer.reserve(kChunkSize);
}

bool XFilePrinter::Finish()
{
    Flush();
    return !m_bFailed;
}

void XFilePrinter::PrintSpace(int depth)
{
    // sizeof counts the closing zero, hence the 1 taken off; depth 2 gives eight blanks.
    for (int i = 0; i < depth; ++i)
        Write(kIndent, sizeof kIndent - 1);
}

void XFilePrinter::Print(const char* format, ...)
{
    // Not reached by printing a tree; kept so nothing lands in the base class's memory buffer.
    va_list args;
    va_start(args, format);
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // call that formats.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0)
    {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        Write(text.data(), static_cast<size_t>(length));
    }
    va_end(args);
}

void XFilePrinter::Write(const char* data, size_t size)
{
    while (size > 0)
    {
        const void* found = std::memchr(data, '\n', size);
        if (!found)
        {
            Append(data, size);
            return;
        }
        // For "a\nb" the run is 1: "a" and CR LF go out, then data moves on by 2, past the line
        // feed, to "b".
        const size_t run = static_cast<size_t>(static_cast<const char*>(found) - data);
        Append(data, run);
        Append("\r\n", 2);
        data += run + 1;
        size -= run + 1;
    }
}

void XFilePrinter::Putc(char ch)
{
    Write(&ch, 1);
}

void XFilePrinter::Append(const char* data, size_t size)
{
    m_buffer.append(data, size);
    // Checked after appending, so a chunk may exceed the limit when a long run arrives whole.
    if (m_buffer.size() >= kChunkSize)
        Flush();
}

void XFilePrinter::Flush()
{
    if (m_buffer.empty())
        return;
    // After one failure the sink is not called again, but the buffer is still emptied, so the rest
    // of the print does not pile up in memory.
    if (!m_bFailed && !m_sink(m_buffer.data(), m_buffer.size()))
        m_bFailed = true;
    m_buffer.clear();
}
} // namespace fhXml
