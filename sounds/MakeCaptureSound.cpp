// Writes the capture sound, a short rising two-note chime, as a 16-bit mono PCM WAVE file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace
{
constexpr std::uint32_t SampleRate = 22050;
constexpr double NoteSeconds = 0.09;
constexpr double Notes[] = {880.0, 1318.5}; // A5, then the E6 above it
// The peak is about 11468, so no sample can overflow 16 bits.
constexpr double Loudness = 0.35 * 32767.0;

void Put32(std::ofstream& out, std::uint32_t value)
{
    // Lowest byte first, as RIFF needs on every host: 22050 (0x5622) goes out as 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(std::ofstream& out, std::uint16_t value)
{
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>(value >> 8));
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: pk_make_capture_sound <file.wav>\n");
        return 2;
    }
    std::vector<std::int16_t> samples;
    // 22050 * 0.09 is cut to 1984 samples a note, so the two notes make 7936 data bytes.
    const auto perNote = static_cast<std::size_t>(SampleRate * NoteSeconds);
    for (double frequency : Notes)
        for (std::size_t i = 0; i < perNote; ++i)
        {
            // Time restarts with each note, so its sine begins at zero.
            const double t = static_cast<double>(i) / SampleRate;
            // Each note fades out, so that it ends without a click.
            const double envelope = 1.0 - static_cast<double>(i) / static_cast<double>(perNote);
            samples.push_back(static_cast<std::int16_t>(Loudness * envelope *
                                                        std::sin(2.0 * std::numbers::pi * frequency * t)));
        }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36; with 7936 data bytes it is 7972.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, SampleRate);
    // Bytes per second, at 2 bytes per mono sample; the block size and the bits per sample follow.
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t sample : samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    // Closing flushes the buffer, so the check below also catches a failed last write, besides a
    // failed open.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "pk_make_capture_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
