/*
 * Turns the argument list into HostOptions, or into one error message for the first thing it
 * refuses. A single loop takes each argument, splits off an inline value, and hands the text to
 * small parsers that check ranges before a number is stored. Rules that span several options wait
 * until the loop is done: options that need --headless, and files that must not coincide. The
 * usage text is built here too, fitted to the build's name and adapter.
 */
#include "host/command_line.h"

#include <cctype>

#include "host/output_file.h"
#include "host/shown_text.h"
#include "platform/dos_names.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxCount = 1'000'000'000'000ULL;

bool parse_count(const std::string& s, std::uint64_t& v) {
    // The limit itself has 13 digits, so this length lets it through and keeps the sum below far
    // from overflowing 64 bits. Leading zeros count towards the length.
    if (s.empty() || s.size() > 13) return false;
    v = 0;
    for (char c : s) {
        // Signs, blanks and decimal points fail here, so "-1" and "+5" are refused. The cast is
        // needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v <= kMaxCount;
}

bool parse_byte(const std::string& s, std::uint8_t& v) {
    std::uint64_t n = 0;
    // The range is checked before the narrowing, so 256 is refused instead of becoming 0, and v
    // keeps its earlier value on failure.
    if (!parse_count(s, n) || n > 255) return false;
    v = static_cast<std::uint8_t>(n);
    return true;
}

bool parse_joystick(const std::string& s, HostOptions& o) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty pieces are kept: "128,,0" gives three parts, and the empty middle one is then refused
    // by parse_count. "1,2" gives two parts and fails on the count.
    while (true) {
        std::size_t c = s.find(',', start);
        parts.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    if (parts.size() != 3) return false;
    if (!parse_byte(parts[0], o.joy_x) || !parse_byte(parts[1], o.joy_y) || !parse_byte(parts[2], o.joy_buttons))
        return false;
    // Four buttons, one bit each: 5 is binary 0101, the first and third held.
    if (o.joy_buttons > 15) return false;
    o.joystick = true;
    return true;
}

// The key script and the outputs, each with its option: no two may lead to
// one file (one output would replace or interleave the other, an output would
// replace the script). False with the message naming both.
bool files_apart(const HostOptions& o, std::string& error) {
    std::vector<std::pair<std::string, std::string>> files;  // option, path
    auto add = [&](const char* option, const std::string& path) {
        if (!path.empty()) files.emplace_back(option, path);
    };
    add("--keys", o.keys_file);
    add("--shot", o.shot);
    for (const auto& at : o.shots_at) add("--shot-at", at.second);
    add("--dump", o.dump);
    add("--report", o.report);
    add("--sound-log", o.sound_log);
    // Each pair is compared once, in the order of the add calls, so a clash with the key script
    // names --keys first. Options not given were left out by add, so two empty paths never count
    // as a clash.
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (!same_output(files[i].second, files[j].second)) continue;
            error = files[i].first + " " + files[i].second + " and " + files[j].first + " " + files[j].second +
                    " name the same file";
            return false;
        }
    }
    return true;
}

}  // namespace

// On false, error holds the message and o may already carry the options read before the refused
// one, so a caller should not use it then.
bool parse_command_line(const std::vector<std::string>& args, const CommandLineBuild& build, HostOptions& o,
                        std::string& error) {
    bool headless_only = false;
    std::string headless_opt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string val;
        bool has_inline = false;
        if (a.rfind("--", 0) == 0) {
            // Just the first '=' splits, so a value may hold more of them: "--shot=a=b.png" gives
            // the option --shot and the file a=b.png. Arguments without the leading "--" are not
            // split.
            std::size_t eq = a.find('=');
            if (eq != std::string::npos) {
                val = a.substr(eq + 1);
                a = a.substr(0, eq);
                has_inline = true;
            }
        }
        auto value = [&](std::string& out) {
            if (has_inline) { out = val; return true; }
            if (i + 1 >= args.size()) { error = "option " + a + " needs a value"; return false; }
            // Taking the next argument moves the outer loop's index on, so the value is not read
            // again as an option. It is taken as it stands, even when it starts with "--".
            out = args[++i];
            return true;
        };
        // A file name, which may not be empty.
        auto file_value = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) { error = a + " needs a file"; return false; }
            return true;
        };
        auto flag = [&]() {
            if (has_inline) { error = "option " + a + " takes no value"; return false; }
            return true;
        };
        // An option that names one file, given a second time: refused rather
        // than the first dropped unread or unwritten.
        auto once = [&](const std::string& earlier) {
            // An empty string stands for "not given yet". This holds because file_value refuses
            // empty names before once is asked.
            if (earlier.empty()) return true;
            error = a + " may be given only once";
            return false;
        };
        // The first such option is remembered, for the message after the loop. Nothing is refused
        // yet, since --headless may still follow.
        auto mark_headless = [&]() { headless_only = true; if (headless_opt.empty()) headless_opt = a; };
        std::string v;
        if (a == "--ega") {
            if (!build.has_ega) { error = "--ega belongs to vrk-cga: this machine has a Hercules card"; return false; }
            if (!flag()) return false;
            o.ega = true;
        }
        else if (a == "--fullscreen") { if (!flag()) return false; o.fullscreen = true; }
        else if (a == "--mute") { if (!flag()) return false; o.mute = true; }
        else if (a == "--headless") { if (!flag()) return false; o.headless = true; }
        else if (a == "--shot-native") { if (!flag()) return false; o.shot_native = true; mark_headless(); }
        else if (a == "--help" || a == "-h") { o.help = true; }
        else if (a == "--dir") {
            if (!value(v)) return false;
            if (v.empty()) { error = "--dir needs a folder"; return false; }
            o.dir = v;
        } else if (a == "--run") {
            if (!value(v)) return false;
            pc::DosName n;
            // The colon is refused first, so a name with a drive letter does not get as far as the
            // DOS name parser.
            if (v.find(':') != std::string::npos || pc::parse_dos_path(v, 0, n) != pc::NameStatus::ok) {
                error = "--run takes a program file name of the game folder (like " + build.example_program + "), not '" +
                        shown_text(v) + "'";
                return false;
            }
            // The parsed name is stored, not the typed text. Repeated options add up in order.
            o.run.push_back(n.name);
        } else if (a == "--drive-a" || a == "--drive-b") {
            if (!value(v)) return false;
            if (v.empty()) { error = a + " needs a folder"; return false; }
            (a == "--drive-a" ? o.drive_a : o.drive_b) = v;
        } else if (a == "--scale") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            if (!parse_count(v, n) || n < 1 || n > 10) { error = "--scale takes a whole number from 1 to 10, not '" + shown_text(v) + "'"; return false; }
            o.scale = static_cast<int>(n);
        } else if (a == "--speed") {
            if (!value(v)) return false;
            if (v == "normal") o.speed = Speed::normal;
            else if (v == "max") o.speed = Speed::max;
            else { error = "--speed takes normal or max, not '" + shown_text(v) + "'"; return false; }
        } else if (a == "--keys") {
            if (!file_value(v) || !once(o.keys_file)) return false;
            o.keys_file = v;
            mark_headless();
        } else if (a == "--stop-pass" || a == "--stop-ms") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            const bool pass = a == "--stop-pass";
            // Both options share the parser but have their own upper limits, and the message
            // quotes the one that applies. Zero is refused for passes only, so --stop-ms 0 is
            // accepted.
            const std::uint64_t most = pass ? kMaxStopPass : kMaxStopMs;
            if (!parse_count(v, n) || n > most) {
                error = a + " takes a whole number up to " + std::to_string(most) + ", not '" + shown_text(v) + "'";
                return false;
            }
            if (pass && n == 0) {
                error = "--stop-pass: frames count from 1 (got 0)";
                return false;
            }
            (pass ? o.stop_pass : o.stop_ms) = n;
            mark_headless();
        } else if (a == "--shot") {
            if (!file_value(v) || !once(o.shot)) return false;
            o.shot = v;
            mark_headless();
        } else if (a == "--shot-at") {
            if (!value(v)) return false;
            std::size_t c = v.find(':');
            std::uint64_t n = 0;
            // The first colon ends the frame number, so the file name may itself hold colons.
            // "120:out.png" gives frame 120 and out.png, while "120:" is refused for its empty
            // name.
            if (c == std::string::npos || !parse_count(v.substr(0, c), n) || c + 1 >= v.size()) {
                error = "--shot-at takes N:FILE.png, not '" + shown_text(v) + "'";
                return false;
            }
            if (n == 0) {
                error = "--shot-at: frames count from 1 (got 0)";
                return false;
            }
            // Unlike --shot, this may be repeated, so the pairs are collected; files_apart later
            // refuses two that lead to one file.
            o.shots_at.emplace_back(n, v.substr(c + 1));
            mark_headless();
        } else if (a == "--dump" || a == "--report" || a == "--sound-log") {
            // The reference picks the field once, so the check for a second use and the store
            // below act on the same option's file.
            std::string& file = a == "--dump" ? o.dump : a == "--report" ? o.report : o.sound_log;
            if (!file_value(v) || !once(file)) return false;
            file = v;
            mark_headless();
        } else if (a == "--joystick") {
            if (!value(v)) return false;
            if (!parse_joystick(v, o)) { error = "--joystick takes X,Y,BUTTONS (axes 0-255, buttons 0-15), not '" + shown_text(v) + "'"; return false; }
            mark_headless();
        } else {
            // The message shows args[i] because a has lost its inline value by now.
            error = "unknown argument '" + shown_text(args[i]) + "'";
            return false;
        }
    }
    // With --help the missing --headless is let pass, so the help request is not answered with an
    // error.
    if (headless_only && !o.headless && !o.help) {
        error = headless_opt + " needs --headless";
        return false;
    }
    return files_apart(o, error);
}

std::string usage_text(const CommandLineBuild& build) {
    const std::string& name = build.host_name;
    // Blanks as wide as the host name keep the continuation lines aligned under the first option,
    // whichever build prints them.
    const std::string pad(name.size(), ' ');
    const std::string ega = build.has_ega ? "[--ega] " : "";
    return "usage: " + name + " " + ega +
           "[--dir GAMEFOLDER] [--fullscreen] [--scale N] [--mute] [--speed normal|max]\n"
           "       " + pad + " [--run FILE] [--drive-a DIR] [--drive-b DIR]\n"
           "       " + name + " --headless [--keys FILE] [--stop-pass N] [--stop-ms N] [--shot FILE.png]\n"
           "       " + pad + " [--shot-at N:FILE.png] [--shot-native] [--dump FILE] [--report FILE]\n"
           "       " + pad + " [--sound-log FILE] [--joystick X,Y,BUTTONS] " + ega + "[--dir GAMEFOLDER]\n"
           "       " + pad + " [--scale N] [--speed normal|max] [--run FILE] [--drive-a DIR] [--drive-b DIR]\n";
}

}  // namespace host
