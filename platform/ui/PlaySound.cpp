/*
 * Starts a sound file on a QSoundEffect that outlives the call and deletes itself once it stops
 * playing or fails to load.
 */
#include "platform/ui/PlaySound.h"

#include "platform/core/FileSystem.h"
#include "platform/core/TextEncoding.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <filesystem>

BOOL PlaySoundW(LPCWSTR file, void* /*module*/, DWORD flags)
{
    if (file == nullptr || (flags & SND_FILENAME) == 0 || QCoreApplication::instance() == nullptr)
        return FALSE;
    const std::string path = ToNativePath(CString(file));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || QMediaDevices::audioOutputs().isEmpty())
        return FALSE;
    // The effect lives until it has played; the caller goes on at once.
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    // Deletion is deferred because the signal comes from the effect itself, which must survive its
    // own emission.
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    // A file that cannot be decoded may never start, so playingChanged alone would leave the
    // effect behind until the application object goes.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    effect->play();
    return TRUE;
}
