/*
 * Fills buffers with random bytes from the kernel's getrandom; rand_s draws its 32-bit number
 * through the same loop.
 */
#include "platform/core/SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

bool FillSecureRandom(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size)
    {
        // One call may deliver fewer bytes than asked for, so each round continues after those
        // already written.
        const ssize_t n = getrandom(bytes + done, size - done, 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

errno_t rand_s(unsigned int* value)
{
    if (!value)
        return EINVAL;
    *value = 0;
    unsigned int drawn = 0;
    if (!FillSecureRandom(&drawn, sizeof drawn))
        return errno != 0 ? errno : EIO;
    *value = drawn;
    return 0;
}
