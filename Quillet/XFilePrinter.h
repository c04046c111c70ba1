#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <functional>
#include <string>

namespace fhXml
{
// Prints a document in the saved form: four blanks per level and every line feed as
// CR LF, also inside values. The text goes out in chunks, never as a whole.
class XFilePrinter final : public tinyxml2::XMLPrinter
{
public:
    // Receives each chunk; answers false when it could not be written.
    using Sink = std::function<bool(const char* data, size_t size)>;

    explicit XFilePrinter(Sink sink);

    // Hands out what is still buffered; false when any chunk failed.
    bool Finish();

protected:
    using tinyxml2::XMLPrinter::Write;
    void PrintSpace(int depth) override;
    void Print(const char* format, ...) override;
    void Write(const char* data, size_t size) override;
    void Putc(char ch) override;

private:
    void Append(const char* data, size_t size);
    void Flush();

    Sink m_sink;
    std::string m_buffer;
    bool m_bFailed = false;
};
} // namespace fhXml
