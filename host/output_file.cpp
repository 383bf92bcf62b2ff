#include "host/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/temp_file.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// "cannot write PATH: the system's reason".
std::string cannot_write(const std::string& path, int err) {
    return "cannot write " + path + (err ? std::string(": ") + std::strerror(err) : std::string());
}

// The descriptor N when `path` leads, through links, to /proc/self/fd/N, as
// /dev/stdout, /dev/stderr and /dev/fd/N do: one of this process's open
// streams. -1 otherwise.
int own_stream(const std::string& path) {
    std::error_code ec;
    const fs::path fds = fs::canonical("/proc/self/fd", ec);
    if (ec) return -1;
    fs::path p = fs::absolute(path, ec);
    for (int hops = 0; !ec && hops < 40; ++hops) {
        const fs::path dir = fs::canonical(p.parent_path(), ec);
        if (ec) return -1;
        if (dir == fds) {
            const std::string n = p.filename().string();
            if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos) return -1;
            return std::stoi(n);
        }
        if (!fs::is_symlink(p, ec)) return -1;
        const fs::path to = fs::read_symlink(p, ec);
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return -1;
}

// The path made absolute, its links and dot parts resolved as far as it exists.
fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return fs::path(path).lexically_normal();
    const fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r;
}

// Whether both paths exist and lead, through links, to one file (devices
// included, which std::filesystem::equivalent does not compare).
bool one_file(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

bool same_output(const std::string& a, const std::string& b) {
    if (one_file(a, "/dev/null") || one_file(b, "/dev/null")) return false;
    const int fa = own_stream(a), fb = own_stream(b);
    if (fa >= 0 && fb >= 0) return fa == fb;
    return resolved(a) == resolved(b) || one_file(a, b);
}

OutputFile::~OutputFile() { abandon(); }

bool OutputFile::open(const std::string& path, std::string& error, Target target_kind) {
    abandon();
    path_ = path;
    std::error_code ec;
    fs::path target = path;
    if (target_kind == Target::folder_file) {
        // Only a plain file of the folder is replaced; nothing is written through a link.
        const fs::file_status st = fs::symlink_status(target, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            error = "cannot write " + path + ": " + (fs::is_symlink(st) ? "a link has that name" : "it is no plain file");
            return false;
        }
    } else if (const int fd = own_stream(path); fd >= 0) {
        // Written where the stream points, through a copy of its descriptor:
        // output appended to a log (>>log) or into a pipe goes on from there.
        const int copy = ::dup(fd);
        f_ = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
        if (!f_) {
            error = cannot_write(path, errno);
            if (copy >= 0) ::close(copy);
        }
        return f_ != nullptr;
    } else if (fs::exists(target, ec)) {
        if (fs::is_directory(target, ec)) {
            error = "cannot write " + path + ": it is a folder";
            return false;
        }
        if (!fs::is_regular_file(target, ec)) {
            // A device, a pipe, a FIFO, a terminal: written in place.
            f_ = std::fopen(path.c_str(), "wb");
            if (!f_) error = cannot_write(path, errno);
            return f_ != nullptr;
        }
        target = fs::canonical(target, ec);
        if (ec) {
            error = cannot_write(path, ec.value());
            return false;
        }
    }
    target_ = target.string();
    // A short name of its own, so that a target name near the length limit still works.
    f_ = pc::temp_file_create(target.parent_path().string(), ".vrk-" + std::to_string(::getpid()) + "-", ".part",
                              target_, temp_);
    if (!f_) {
        error = cannot_write(path, errno);
        return false;
    }
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (!f_) {
        error = cannot_write(path_, 0);
        return false;
    }
    errno = 0;
    bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
    int err = ok ? 0 : errno;
    if (std::fclose(f_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    f_ = nullptr;
    if (ok && !temp_.empty()) {
        std::error_code ec;
        fs::rename(temp_, target_, ec);
        ok = !ec;
        err = ec.value();
    }
    if (!ok) {
        error = cannot_write(path_, err);
        abandon();
        return false;
    }
    temp_.clear();
    return true;
}

void OutputFile::abandon() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}

bool write_output(const std::string& path, const void* data, std::size_t size, std::string& error,
                  OutputFile::Target target_kind) {
    OutputFile out;
    if (!out.open(path, error, target_kind)) return false;
    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, out.file()) != size) {
        error = cannot_write(path, errno);
        out.abandon();
        return false;
    }
    return out.commit(error);
}

}  // namespace host
