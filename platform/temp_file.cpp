/*
 * Draws random names in the folder until an exclusive open succeeds, then returns the stream with
 * its path, both the caller's to close and to rename or remove.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

namespace pc {

namespace {

constexpr int kMaxTries = 100;

std::string random_hex() {
    static std::random_device source;
    // Two 32-bit draws fill 64 bits, printed as 16 zero-padded digits plus the NUL.
    const std::uint64_t v = (std::uint64_t{source()} << 32) ^ source();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(v));
    return hex;
}

}  // namespace

std::FILE* temp_file_create(const std::string& folder, const std::string& start, const std::string& end,
                            const std::string& replaced, std::string& temp_path) {
    temp_path.clear();
    struct stat old{};
    // lstat does not follow links, so a symbolic link at `replaced` lends no mode.
    const bool keep_mode = !replaced.empty() && ::lstat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const std::string path = (std::filesystem::path(folder) / (start + random_hex() + end)).string();
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::FILE* f = nullptr;
        // fchmod ignores the umask, which open applies; the mask 0777 drops set-user-ID,
        // set-group-ID and sticky bits.
        if (!keep_mode || ::fchmod(fd, old.st_mode & 0777) == 0) f = ::fdopen(fd, "w+b");
        if (!f) {
            // close and unlink may overwrite errno, so the first failure's value is kept.
            const int err = errno;
            ::close(fd);
            ::unlink(path.c_str());
            errno = err;
            return nullptr;
        }
        temp_path = path;
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

}  // namespace pc
