/*
 * Renders speaker events to samples and packs samples into a WAV file. render_speaker runs the
 * events through a SpeakerSynth and cuts the result to the requested length. write_wav builds the
 * whole file in memory, low byte first, and hands it over in one write.
 */
#include "host/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "host/output_file.h"
#include "host/speaker_synth.h"

namespace host {

std::vector<float> render_speaker(const std::vector<pc::SpeakerEvent>& events, pc::Nanos end, int sample_rate) {
    SpeakerSynth synth(sample_rate);
    std::vector<float> out;
    for (const auto& e : events) {
        // Events are taken to be in time order, so the first one past the end stops the loop; one
        // exactly at the end still counts.
        if (e.time > end) break;
        synth.push(e);
    }
    // The synthesiser holds back its last samples until later input settles
    // them: run on past the end, then cut there.
    const pc::Nanos tail = static_cast<pc::Nanos>(SpeakerSynth::kHalfWidth + 2) * 1000000000LL / sample_rate;
    synth.render_until(end + tail, out);
    // One second at 48000 Hz is cut to 48000 samples.
    out.resize(static_cast<std::size_t>(static_cast<double>(end) * sample_rate / 1e9));
    return out;
}

namespace {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Copies exactly four characters, without the terminator.
void put_tag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& samples, int sample_rate, std::string& error) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + data_bytes);
    put_tag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the data.
    put32(b, 36 + data_bytes);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<std::uint32_t>(sample_rate));
    // Bytes per second, at two bytes a sample.
    put32(b, static_cast<std::uint32_t>(sample_rate) * 2);
    put16(b, 2);
    put16(b, 16);
    put_tag(b, "data");
    put32(b, data_bytes);
    for (float v : samples) {
        // Scaling by 32767 keeps both ends within 16 bits: -1 becomes -32767.
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // Going through the 16-bit types keeps the two's complement bits: -1 is stored as FFFF.
        put16(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }
    return write_output(path, b.data(), b.size(), error);
}

}  // namespace host
