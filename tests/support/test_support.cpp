// Shared helpers for the tests (see test_support.h).
#include "support/test_support.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

extern char** environ;

namespace vrk_test {

namespace fs = std::filesystem;

// Setting VRK_KEEP_TEST_DIRS to any value, even an empty one, keeps the folder. Errors go into ec,
// because a destructor must not throw.
TempDir::~TempDir() {
    if (path.empty()) return;
    if (std::getenv("VRK_KEEP_TEST_DIRS")) {
        std::cerr << "[test_support] kept " << path << "\n";
        return;
    }
    std::error_code ec;
    // A test may have made folders read-only; their entries could not
    // be removed then.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator enters a folder only on the next increment, so each folder gets its permissions
    // before it is opened. Links are skipped because fs::permissions follows them and could change
    // something outside the tree.
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

// mkdtemp writes the final name over the X's, hence the writable, NUL-terminated copy. On failure
// path stays empty, which callers must check.
std::shared_ptr<TempDir> make_temp_dir() {
    std::string base = fs::temp_directory_path().string() + "/vrk-test-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    auto t = std::make_shared<TempDir>();
    if (mkdtemp(buf.data())) t->path = buf.data();
    return t;
}

// Runs body in a forked child and collects its stderr in err. Returns the child's exit code, 100
// if root could not be given up, or -1 if pipe, fork or wait failed or a signal ended the child. A
// caller that is not root keeps its own user.
int run_as_nobody(const std::function<int()>& body, std::string& err) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        // The group has to change first: once setuid has given up root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0 || geteuid() == 0)) _exit(100);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, so buffered
        // test output is not written twice.
        _exit(body());
    }
    // While the parent holds a write end itself, the read loop below would never see end of file.
    close(fds[1]);
    err.clear();
    char buf[512];
    // The pipe is drained before waitpid; a child that writes more than the pipe holds would
    // otherwise block while the parent waits for it.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

namespace {

std::string default_exe() { return program_exe(Program::cga); }

// While it lives, processes spawned get a file size limit; restored after.
// This process ignores SIGXFSZ meanwhile, while the child starts with the
// signal's default action, as from a shell with a limit set: the program
// must turn a write past the limit into a failed write by itself.
struct FileSizeLimit {
    bool on = false;
    rlimit saved{};
    void (*saved_handler)(int) = SIG_DFL;
    explicit FileSizeLimit(long long bytes) {
        if (bytes < 0 || getrlimit(RLIMIT_FSIZE, &saved) != 0) return;
        // Only the soft limit is lowered. An unprivileged process may raise it again up to the
        // hard limit, but could not undo a lowered hard limit.
        rlimit l = saved;
        l.rlim_cur = static_cast<rlim_t>(bytes);
        saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        on = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~FileSizeLimit() {
        if (!on) return;
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, saved_handler);
    }
};

// Runs exe with args; stdout/stderr go to the given files. Returns the exit
// status, or -1 when the process did not exit normally.
int spawn_and_wait(const std::string& exe, const std::vector<std::string>& args,
                   const std::string& out_path, const std::string& err_path, long long file_size_limit = -1) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // A program that reads stdin gets end of file at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all;
    all.push_back(exe);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, so `all` must not change from here until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    sigaddset(&defaults, SIGPIPE);  // as from a shell: a write into a closed pipe would end it
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without this flag posix_spawn ignores the signal set given above.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc;
    {
        // The child inherits the limit at the spawn. The block ends right after it, so this
        // process has its own limit back before it waits.
        FileSizeLimit limit(file_size_limit);
        // posix_spawn does not search PATH: a name without a slash is looked up in the current
        // directory.
        rc = posix_spawn(&pid, exe.c_str(), &fa, &attr, argv.data(), environ);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// Number fields into `numbers`, every field's value as written into `words`.
void parse_report(const std::string& text, std::map<std::string, long long>& numbers,
                  std::map<std::string, std::string>& words) {
    // Lines with fewer than two words are skipped, and anything after the second word is ignored.
    // When a name repeats, the later word wins.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string name, word;
        if (!(ls >> name >> word)) continue;
        words[name] = word;
        std::istringstream ws(word);
        long long v = 0;
        // The whole word must be a number: "12" is stored, while "3.5" stops at the point and
        // stays in `words` only.
        if (ws >> v && ws.eof()) numbers[name] = v;
    }
}

// A word as bash reads it back: in single quotes.
std::string shell_quoted(const std::string& s) {
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and opens
    // it again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void replace_all(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would not end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Runs the program with `args` and RunOptions::extra_args (through
// RunOptions::shell when set) and captures its status, stdout and stderr.
void finish_run(RunResult& r, const RunOptions& o, std::vector<std::string> args) {
    for (std::string a : o.extra_args) {
        replace_all(a, "{dir}", r.game_dir);
        args.push_back(a);
    }
    std::string exe = o.exe.empty() ? program_exe(o.program) : o.exe;
    if (!o.shell.empty()) {
        std::string run = shell_quoted(exe);
        for (const std::string& a : args) run += " " + shell_quoted(a);
        std::string line = o.shell;
        // The command goes in already quoted, so `shell` has to place {run} outside quotes of its
        // own.
        replace_all(line, "{run}", run);
        replace_all(line, "{tmp}", shell_quoted(r.dir));
        exe = "/bin/bash";
        args = {"-c", line};
    }
    std::string out = r.dir + "/stdout.txt", err = r.dir + "/stderr.txt";
    // The limit also applies to stdout.txt and stderr.txt, since the child writes them. With
    // `shell` set, the status is that of bash.
    r.exit_status = spawn_and_wait(exe, args, out, err, o.file_size_limit);
    r.stdout_text = read_text(out);
    r.stderr_text = read_text(err);
}

}  // namespace

std::string program_exe(Program p) {
    if (p == Program::herc) {
#ifdef VRK_HERC_EXE
        return VRK_HERC_EXE;
#else
        return "vrk-herc";
#endif
    }
#ifdef VRK_CGA_EXE
    return VRK_CGA_EXE;
#else
    return "vrk-cga";
#endif
}

// A field whose word is not a whole number also gives `missing`; word() still returns its text.
long long RunResult::value(const std::string& name, long long missing) const {
    auto it = report.find(name);
    return it == report.end() ? missing : it->second;
}

std::string RunResult::word(const std::string& name) const {
    auto it = report_words.find(name);
    return it == report_words.end() ? std::string() : it->second;
}

// Sets up a fresh folder, turns the options into arguments, runs the program and reads its report
// back. If the folder cannot be made or the menu text is refused, it returns without starting
// anything.
RunResult run_headless(const RunOptions& o) {
    RunResult r;
    // The result holds the folder, so its paths stay valid while a copy of the result lives.
    r.keep = make_temp_dir();
    r.dir = r.keep->path;
    if (r.dir.empty()) return r;
    r.game_dir = r.dir + "/game";
    fs::create_directories(r.game_dir);
    // Runs before the program starts, so the program finds whatever this puts into the game
    // folder.
    if (o.prepare) o.prepare(r.game_dir);

    std::vector<std::string> args = {"--dir", r.game_dir};
    if (o.speed_max) { args.push_back("--speed"); args.push_back("max"); }
    // A window run returns here: keys, menu, stops, report, shots, dump, sound log and joystick
    // have no effect on it.
    if (o.window) {
        args.push_back("--mute");
        finish_run(r, o, args);
        return r;
    }
    args.insert(args.begin(), "--headless");
    // The prelude goes after the script's own lines, so that the line numbers
    // of the script stay as written; the events run by their times.
    std::string keys = o.keys;
    // A run with an exe of its own gets no prelude, whatever `menu` says.
    if (o.exe.empty() && !o.menu.empty()) {
        std::string prelude, error;
        if (!menu_prelude(o.menu, prelude, error)) {
            r.stderr_text = error;
            return r;
        }
        // Without this, a script whose last line lacks a newline would run into the comment line
        // added next.
        if (!keys.empty() && keys.back() != '\n') keys += '\n';
        keys += "# menu prelude: " + o.menu + "\n" + prelude;
    }
    if (!keys.empty()) {
        write_text(r.dir + "/keys.txt", keys);
        args.push_back("--keys");
        args.push_back(r.dir + "/keys.txt");
    }
    // A negative value leaves the option out; 0 is passed on.
    if (o.stop_pass >= 0) { args.push_back("--stop-pass"); args.push_back(std::to_string(o.stop_pass)); }
    if (o.stop_ms >= 0) { args.push_back("--stop-ms"); args.push_back(std::to_string(o.stop_ms)); }
    std::string report_path = r.dir + "/report.txt";
    if (o.report) { args.push_back("--report"); args.push_back(report_path); }
    if (o.shot) {
        r.shot_path = r.dir + "/shot.png";
        args.push_back("--shot");
        args.push_back(r.shot_path);
        if (o.shot_native) args.push_back("--shot-native");
    }
    for (auto& [n, name] : o.shots_at) {
        std::string p = r.dir + "/" + name;
        r.shot_at_paths.push_back(p);
        args.push_back("--shot-at");
        // The argument has the form number:path, so 5 with "a.png" gives 5:<dir>/a.png.
        // shot_at_paths keeps the order of shots_at.
        args.push_back(std::to_string(n) + ":" + p);
    }
    if (o.dump) { r.dump_path = r.dir + "/dump.bin"; args.push_back("--dump"); args.push_back(r.dump_path); }
    if (o.sound_log) {
        r.sound_log_path = r.dir + "/sound.log";
        args.push_back("--sound-log");
        args.push_back(r.sound_log_path);
    }
    if (!o.joystick.empty()) { args.push_back("--joystick"); args.push_back(o.joystick); }
    finish_run(r, o, args);
    // If the program wrote no report, the text is empty, both maps stay empty and value() returns
    // `missing`.
    if (o.report) parse_report(read_text(report_path), r.report, r.report_words);
    return r;
}

// Status 1 alone could be some other failure, so the report's run_end word and the message must
// match too.
bool stop_pass_missed(const RunResult& r) {
    return r.exit_status == 1 && r.word("run_end") == "bound" && r.stderr_text.find("was never reached") != std::string::npos;
}

// Passes the arguments as they stand, adding no --headless, --dir or menu prelude. An empty exe
// means the CGA program.
RunResult run_raw(const std::vector<std::string>& args, const std::string& exe) {
    RunResult r;
    r.keep = make_temp_dir();
    r.dir = r.keep->path;
    if (r.dir.empty()) return r;
    std::string out = r.dir + "/stdout.txt", err = r.dir + "/stderr.txt";
    r.exit_status = spawn_and_wait(exe.empty() ? default_exe() : exe, args, out, err);
    r.stdout_text = read_text(out);
    r.stderr_text = read_text(err);
    return r;
}

Image read_png(const std::string& path) {
    Image img;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str())) return img;
    pi.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, so the format is set first; RGB takes three bytes per
    // pixel.
    std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(pi));
    // A row stride of 0 lets libpng pack the rows without gaps, which the i * 3 indexing below
    // relies on.
    if (!png_image_finish_read(&pi, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&pi);
        return img;
    }
    img.width = static_cast<int>(pi.width);
    img.height = static_cast<int>(pi.height);
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        // Packs to 0xRRGGBB: bytes 255, 128, 0 become 0xFF8000.
        img.pixels[i] = (std::uint32_t{buf[i * 3]} << 16) | (std::uint32_t{buf[i * 3 + 1]} << 8) | buf[i * 3 + 2];
    }
    return img;
}

std::vector<SoundLogEntry> read_sound_log(const std::string& path) {
    std::vector<SoundLogEntry> v;
    std::istringstream in(read_text(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        SoundLogEntry e;
        int g = 0, d = 0;
        // A line counts only if all five fields can be read; others are dropped silently.
        if (ls >> e.time_ns >> e.divisor >> e.frequency_hz >> g >> d) {
            e.gate = g != 0;
            e.data = d != 0;
            v.push_back(e);
        }
    }
    return v;
}

// A file that cannot be opened gives an empty vector, just like an empty file.
std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string read_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

bool file_exists(const std::string& path) {
    // With ec, a failed lookup counts as absent instead of throwing. Folders count as existing
    // too.
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace vrk_test
