#include "platform/ui/PlaySound.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(PlaySound, AFileThatCannotBePlayedPlaysNothingAndSaysNothing)
{
    TempFolder folder;
    WriteBytes(folder.Native("noise.wav"), "RIFF this is no sound");
    const struct
    {
        CString file;
        DWORD flags;
    } cases[] = {
        {folder.File("missing.wav"), SND_FILENAME | SND_ASYNC},
        {folder.Folder(), SND_FILENAME | SND_ASYNC},
        {folder.File("noise.wav"), SND_ASYNC}, // not named as a file
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PlaySound(c.file, nullptr, c.flags)) << ToUtf8(c.file);
    EXPECT_FALSE(PlaySound(nullptr, nullptr, SND_FILENAME | SND_ASYNC));
    // A damaged file starts and ends quietly where there is an output; none plays where there is not.
    EXPECT_EQ(PlaySound(folder.File("noise.wav"), nullptr, SND_FILENAME | SND_ASYNC) != FALSE,
              !QMediaDevices::audioOutputs().isEmpty());
    DeliverPostedMessages();
}

TEST(PlaySound, TheCaptureSoundIsAWaveFile)
{
    const std::string sound = PK_CAPTURE_SOUND;
    // Read back by Python's own WAVE reader: mono, 16-bit, a fraction of a second.
    const std::string check = "python3 -c \"import wave,sys; w=wave.open(sys.argv[1]); "
                              "sys.exit(0 if w.getnchannels()==1 and w.getsampwidth()==2 and "
                              "0.05 < w.getnframes()/w.getframerate() < 1.0 else 1)\" '" +
                              sound + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
    const bool played = PlaySound(FromUtf8(sound), nullptr, SND_FILENAME | SND_ASYNC) != FALSE;
    EXPECT_EQ(played, !QMediaDevices::audioOutputs().isEmpty());
    DeliverPostedMessages();
}
