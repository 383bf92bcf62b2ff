// A file the user named as an output (screenshot, dump, report, sound log,
// WAV): written beside its target under a temporary name and renamed into
// place only when complete, so a failed write leaves whatever was at the
// path as it was. A target that exists and is no regular file (a device, a
// pipe, a FIFO, a terminal) is written in place by the path as given, since
// renaming over it would replace it; one of the process's own streams
// (/dev/stdout, /dev/stderr, /dev/fd/N) is written where it points, whatever
// it leads to; a folder is refused. A link is followed: the file it leads to
// is replaced. The temporary file is created exclusively under a name nobody
// else can guess (a file or link planted beside the target is never
// written), and a file replaced keeps its permission bits.
//
// A file of a folder the program keeps (the game folder's) is no output the
// user named: only a plain file there is replaced, and one of that name
// that is anything else (a link above all) is refused.
#pragma once

#include <cstdio>
#include <string>

namespace host {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // an output not committed is removed (the target stays)
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    enum class Target { named, folder_file };
    // Opens the temporary file (or the device). False with a message.
    bool open(const std::string& path, std::string& error, Target target_kind = Target::named);
    std::FILE* file() const { return f_; }
    // Closes and renames into place. False with a message when any write,
    // the close or the rename failed; the target is then untouched.
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void abandon();

private:
    std::FILE* f_ = nullptr;
    std::string path_;  // as the user named it, for messages
    std::string target_;
    std::string temp_;  // empty when writing in place
};

// Whether two paths lead to one place to write, so that two outputs given
// them would overwrite or interleave each other: the same stream of this
// process (/dev/stdout and /dev/fd/1; two of its streams are two, even when
// both lead to one terminal), the same file by another spelling or through a
// link (x.out, ./x.out, a link to it), or one existing file (a hard link,
// the file that /dev/stdout leads to). The null device takes any number.
bool same_output(const std::string& a, const std::string& b);

// The whole of `size` bytes as the file at `path`, by way of OutputFile.
bool write_output(const std::string& path, const void* data, std::size_t size, std::string& error,
                  OutputFile::Target target_kind = OutputFile::Target::named);

}  // namespace host
