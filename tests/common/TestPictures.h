#pragma once

#include <QLatin1Char>
#include <QString>

// Where a test leaves the picture of what a person would see, beside its program.
inline QString PicturePath(const char* name)
{
    return QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') + QString::fromLatin1(name);
}
