/*
 * Reads a key script into memory within a size limit and turns its text into ScriptEvents. The two
 * steps are separate: read_key_script deals with the file and gives a reason on failure, while
 * parse_key_script splits the text into lines and passes each to parse_line. Parsing stops at the
 * first bad line, whose number and message go into ScriptError.
 */
#include "host/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "host/key_names.h"
#include "host/shown_text.h"

namespace host {

namespace {

// Largest time or pass number accepted: keeps sums with the tap hold and
// the conversion to nanoseconds far from overflow.
constexpr std::uint64_t kMaxWhen = 1'000'000'000'000ULL;

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Blank and comment-only lines succeed without adding an event. The event is appended only after
// all three fields have passed, so a bad line adds nothing.
bool parse_line(std::string_view raw, std::size_t line_no, std::vector<ScriptEvent>& out, ScriptError& err) {
    // A # starts a comment anywhere, even inside a word; with none, find gives npos and substr
    // keeps the whole line.
    std::string_view body = raw.substr(0, raw.find('#'));
    std::istringstream in{std::string(body)};
    std::vector<std::string> tok;
    for (std::string t; in >> t;) tok.push_back(t);
    if (tok.empty()) return true;
    auto fail = [&](std::string msg) {
        err.line = line_no;
        err.message = std::move(msg);
        return false;
    };
    if (tok.size() != 3) return fail("expected '<p|t><number> <key> down|up|tap', got " + std::to_string(tok.size()) + " fields");

    ScriptEvent ev;
    ev.line = line_no;
    const std::string& when = tok[0];
    char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(when[0])));
    if (kind == 'p') ev.when = ScriptEvent::When::pass;
    else if (kind == 't') ev.when = ScriptEvent::When::ms;
    else return fail("time '" + shown_text(when) + "' must start with p (pass) or t (milliseconds)");
    if (when.size() < 2) return fail("time '" + shown_text(when) + "' has no number");
    std::uint64_t v = 0;
    for (std::size_t i = 1; i < when.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(when[i]))) return fail("time '" + shown_text(when) + "' is not a whole number");
        v = v * 10 + static_cast<std::uint64_t>(when[i] - '0');
        // Checked after each digit, so v is at most kMaxWhen before the next multiplication and
        // cannot wrap, however many digits follow. For t150, v goes 1, 15, 150.
        if (v > kMaxWhen) return fail("time '" + shown_text(when) + "' is too large");
    }
    // t0 stays valid: it means power-on, while sections have no number 0.
    if (ev.when == ScriptEvent::When::pass && v == 0) return fail("pass numbers count from 1 (got p0)");
    ev.at = v;

    auto key = find_key_name(tok[1]);
    if (!key) return fail("unknown key '" + shown_text(tok[1]) + "'");
    ev.key = PcKey{key->scan, static_cast<std::uint8_t>(key->extended ? 0xE0 : 0)};

    std::string act = lower(tok[2]);
    if (act == "down") ev.action = ScriptEvent::Action::down;
    else if (act == "up") ev.action = ScriptEvent::Action::up;
    else if (act == "tap") ev.action = ScriptEvent::Action::tap;
    else return fail("action '" + shown_text(tok[2]) + "' must be down, up or tap");
    out.push_back(ev);
    return true;
}

}  // namespace

bool parse_key_script(std::string_view text, std::vector<ScriptEvent>& out, ScriptError& err) {
    std::size_t line_no = 0;
    std::size_t pos = 0;
    // The <= lets empty text, or text ending in a newline, yield one last empty line, which
    // parse_line accepts.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Accepts scripts with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++line_no;
        if (!parse_line(line, line_no, out, err)) return false;
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return true;
}

bool read_key_script(const std::string& path, std::string& text, std::string& why, std::size_t limit) {
    std::error_code ec;
    // Asked first because fopen can open a folder for reading on Linux and fail only at the read.
    // If the query itself fails, fopen below supplies the reason.
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // One byte past the limit is enough to know it is too large.
    char buf[65536];
    // The size is tested before each read, so an endless source stops at most one buffer past the
    // limit. Data is appended, so text should come in empty.
    for (std::size_t n; text.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    bool ok = !std::ferror(f);
    if (!ok) {
        why = std::strerror(errno);
    } else if (text.size() > limit) {
        ok = false;
        // A limit of 16777216 is shown as 16 MiB, one of 1000 as 1000 bytes.
        const bool mib = limit >= (1u << 20) && limit % (1u << 20) == 0;
        why = "it is larger than " + (mib ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit) + " bytes") +
              ", more than a key script needs";
        text.clear();
    }
    std::fclose(f);
    return ok;
}

}  // namespace host
