/*
 * Moves audio between interleaved float samples and 16-bit WAV or Ogg Vorbis files. Both readers
 * load the whole file into memory first and decode from there; both writers build the complete
 * file in a string and hand it over in one write at the end. Input that cannot be recognised ends
 * in a `runtime_error` that names the file.
 */
#include "tools/soundgen/SoundFiles.h"

#include "engine/assets/InputFile.h"
#include "engine/assets/OutputFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace soundgen {

namespace {

// Appends the lowest `bytes` bytes of the value, lowest first, as WAV wants them, whatever the
// machine's own byte order. 16 in four bytes becomes 10 00 00 00 in hex.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// The reverse of `Put`: starts at the highest byte and shifts down, so 34 12 reads as 0x1234. The
// caller must have checked that the bytes are there.
std::uint32_t Get(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite
        // the higher bits.
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

Audio ReadWav(const std::filesystem::path& file) {
    const std::string bytes = engine::InputFile::Read(file);
    // The length is tested first because comparing at offset 8 throws an unrelated error on a
    // shorter string.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error(file.string() + ": not a WAV file");
    }
    Audio audio;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get(bytes, at + 4, 4);
        // A chunk cut short is a file cut short (a write that ran out of room): refuse it.
        if (size > bytes.size() - at - 8) {
            throw std::runtime_error(file.string() + ": truncated WAV");
        }
        if (bytes.compare(at, 4, "fmt ") == 0) {
            // Sixteen bytes cover the fields read below, the last of which ends at byte 24 of the
            // chunk, counting its eight-byte header.
            if (size < 16) {
                throw std::runtime_error(file.string() + ": WAV with a short format chunk");
            }
            audio.channels = static_cast<int>(Get(bytes, at + 10, 2));
            bits = static_cast<int>(Get(bytes, at + 22, 2));
        } else if (bytes.compare(at, 4, "data") == 0) {
            // `bits` is still 0 when no format chunk has come yet, so data ahead of its format is
            // refused here as well.
            if (bits != 16 || audio.channels <= 0) {
                throw std::runtime_error(file.string() + ": only 16-bit PCM WAV is read");
            }
            // Counts samples over all channels together; an odd last byte is dropped.
            const std::size_t count = size / 2;
            audio.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // Going through a signed 16-bit value restores the sign: 0xFFFF becomes -1 and
                // 0x8000 becomes exactly -1.0.
                audio.samples[i] =
                    static_cast<float>(static_cast<std::int16_t>(Get(bytes, at + 8 + 2 * i, 2))) / 32768.0f;
            }
            return audio;
        }
        // Chunks are padded to an even length, and the padding is not in their size: a chunk of 5
        // bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(file.string() + ": WAV without data");
}

/// Ogg Vorbis decoding from bytes already read, so the file is read through the same checks as a WAV.
class OggSource {
public:
    explicit OggSource(std::string bytes) : bytes(std::move(bytes)) {}

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<OggSource*>(source);
        // Hands out whole items only, as `fread` does: with 10 bytes left and items of 4, it gives
        // 2. `Seek` keeps `at` within the bytes, so the subtraction never wraps.
        const std::size_t wanted = size == 0 ? 0 : std::min(count, (self.bytes.size() - self.at) / size);
        std::memcpy(into, self.bytes.data() + self.at, wanted * size);
        self.at += wanted * size;
        return wanted;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<OggSource*>(source);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(self.at)
                                                      : static_cast<ogg_int64_t>(self.bytes.size());
        // Compares the offset with the room on either side of the base instead of adding first, so
        // a huge offset cannot overflow. Landing exactly on the end is allowed; beyond it the
        // position stays unchanged.
        if (offset < -base || offset > static_cast<ogg_int64_t>(self.bytes.size()) - base) {
            return -1;
        }
        self.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<OggSource*>(source)->at); }

private:
    std::string bytes;
    std::size_t at = 0;
};

Audio ReadOgg(const std::filesystem::path& file) {
    OggSource source(engine::InputFile::Read(file));
    OggVorbis_File vorbis;
    // There is no close callback because `source` belongs to this function. It has to outlive
    // `vorbis`, which keeps a pointer to it.
    const ov_callbacks callbacks{&OggSource::Read, &OggSource::Seek, nullptr, &OggSource::Tell};
    if (ov_open_callbacks(&source, &vorbis, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error(file.string() + ": not an Ogg Vorbis file");
    }
    Audio audio;
    audio.channels = ov_info(&vorbis, -1)->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (frames <= 0) {
            break;
        }
        // The decoder returns one array per channel, and often fewer frames than asked for; they
        // are woven together frame by frame.
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < audio.channels; ++c) {
                audio.samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&vorbis);
    return audio;
}

} // namespace

void WriteWav(const std::filesystem::path& file, const Audio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first eight bytes, so the 44-byte header counts as 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, channels, 2);
    Put(out, SampleRate, 4);
    // Bytes per second, followed by bytes per frame: stereo has 4 to a frame.
    Put(out, SampleRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float sample : audio.samples) {
        // Clamped before scaling, since a value past full scale would wrap round to the opposite
        // sign: 1.2 is stored as 32767.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))), 2);
    }
    engine::OutputFile::Write(file, out);
}

void WriteOgg(const std::filesystem::path& file, const Audio& audio, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, audio.channels, SampleRate, quality) != 0) {
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "pop-tool sounds");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x506f7021); // a fixed serial number keeps the file the same run to run
    std::string out;

    const auto writePages = [&](bool flush) {
        ogg_page page;
        // `pageout` gives a page only once enough data has gathered, while `flush` forces out what
        // is there.
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
            out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
        }
    };
    ogg_packet header;
    ogg_packet commentPacket;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Vorbis requires the audio to begin on a fresh page, so the three headers are flushed before
    // any audio packet goes in.
    writePages(true);

    // Passes finished blocks through analysis and bitrate management into packets, and those into
    // pages. It has to run after each write to the encoder, as one write may complete several
    // blocks or none.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
    };
    constexpr std::size_t chunk = 4096;
    for (std::size_t frame = 0; frame < audio.Frames(); frame += chunk) {
        // The last piece may be shorter: 9000 frames go in as 4096, 4096 and 808.
        const std::size_t count = std::min(chunk, audio.Frames() - frame);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < audio.channels; ++c) {
                buffer[c][i] = audio.samples[(frame + i) * static_cast<std::size_t>(audio.channels) +
                                             static_cast<std::size_t>(c)];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Writing zero frames tells the encoder that the stream ends. It then releases the blocks it
    // was holding back, so one more drain and a forced flush are needed to get the tail into the
    // file.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    writePages(true);

    // Torn down in the reverse order of setup, because the block and encoder state refer to
    // `info`. The pages have already been copied into `out`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    engine::OutputFile::Write(file, out);
}

// Only the exact extension `.ogg` selects the Vorbis decoder; anything else is tried as WAV and
// refused there if its header does not match.
Audio ReadAudio(const std::filesystem::path& file) {
    return file.extension() == ".ogg" ? ReadOgg(file) : ReadWav(file);
}

} // namespace soundgen
