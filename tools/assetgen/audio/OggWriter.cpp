/*
 * Encodes one or two float channels into an Ogg Vorbis file through libvorbisenc. Encode opens the
 * file, and StartStream sets up the encoder and writes the three header packets. Encode then feeds
 * the samples in blocks, and after each block DrainBlocks moves finished packets into Ogg pages
 * that WritePages writes out. The Encoder struct holds all libvorbis and libogg state and releases
 * it in its destructor, so every early return still cleans up.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace kestrava::assetgen {

namespace {

// At most this many frames go to vorbis_analysis_buffer per call. For example, 10000 frames go in
// as 4096, 4096 and 1808.
constexpr int kBlockFrames = 4096;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The encoder's state, torn down in the reverse order of set-up.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool started = false;

  // The dsp, block and stream states are cleared only if StartStream got past VBR set-up. Info and
  // comment are always initialised first, so clearing them is always valid.
  ~Encoder() {
    if (started) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// From the file name only, so that the output does not depend on the folder it is written to.
int SerialFor(const std::string& path) {
  // Standard 32-bit FNV-1a offset basis and prime. Masking to 31 bits keeps the int serial
  // non-negative.
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : std::filesystem::path(path).filename().string()) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash & 0x7FFFFFFF);
}

bool WritePages(Encoder& encoder, std::FILE* file, bool flush) {
  ogg_page page;
  // pageout returns only full pages, while flush also forces out a partly filled one. Each page's
  // header is written before its body.
  while (flush ? ogg_stream_flush(&encoder.stream, &page) : ogg_stream_pageout(&encoder.stream, &page)) {
    if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<std::size_t>(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, file) != static_cast<std::size_t>(page.body_len)) {
      return false;
    }
  }
  return true;
}

bool StartStream(Encoder& encoder, int channels, float quality, const std::string& path, std::FILE* file) {
  vorbis_info_init(&encoder.info);
  vorbis_comment_init(&encoder.comment);
  // On failure, started stays false, so the destructor clears only info and comment.
  if (vorbis_encode_init_vbr(&encoder.info, channels, kSampleRate, quality) != 0) return false;
  vorbis_comment_add_tag(&encoder.comment, "ENCODER", "kestrava assetgen-audio");
  vorbis_analysis_init(&encoder.dsp, &encoder.info);
  vorbis_block_init(&encoder.dsp, &encoder.block);
  ogg_stream_init(&encoder.stream, SerialFor(path));
  encoder.started = true;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&encoder.stream, &header);
  ogg_stream_packetin(&encoder.stream, &comments);
  ogg_stream_packetin(&encoder.stream, &codebooks);
  // Flushing puts the headers on their own pages, so audio data starts on a fresh page, as Vorbis
  // in Ogg requires.
  return WritePages(encoder, file, true);
}

bool DrainBlocks(Encoder& encoder, std::FILE* file) {
  ogg_packet packet;
  // Returns 1 while the analysis has a complete block. Passing nullptr to vorbis_analysis sends
  // the result through bitrate management, and each packet it releases goes into the stream.
  while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
    vorbis_analysis(&encoder.block, nullptr);
    vorbis_bitrate_addblock(&encoder.block);
    while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
      ogg_stream_packetin(&encoder.stream, &packet);
      if (!WritePages(encoder, file, false)) return false;
    }
  }
  return true;
}

bool Encode(const std::string& path, const std::vector<const Mono*>& channels, float quality, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  Encoder encoder;
  if (!StartStream(encoder, static_cast<int>(channels.size()), quality, path, file.get())) {
    error = "cannot start the Vorbis encoder for " + path;
    return false;
  }
  // Every channel is read for the first channel's length, so channels must be non-empty and
  // equally long; WriteOggStereo checks this. Zero frames skip the loop and write only the end of
  // stream.
  const std::size_t frames = channels[0]->size();
  for (std::size_t done = 0; done < frames; done += kBlockFrames) {
    const int count = static_cast<int>(std::min<std::size_t>(kBlockFrames, frames - done));
    float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
    for (std::size_t c = 0; c < channels.size(); ++c) {
      std::copy_n(channels[c]->begin() + done, count, buffer[c]);
    }
    vorbis_analysis_wrote(&encoder.dsp, count);
    // After a write failure the loop stops, but the stream is still ended below, and ferror
    // reports the failure.
    if (!DrainBlocks(encoder, file.get())) break;
  }
  // Writing zero frames marks the end of input, so the last partial block is analysed and the
  // final packets get the end-of-stream flag.
  vorbis_analysis_wrote(&encoder.dsp, 0);
  const bool written = DrainBlocks(encoder, file.get()) && WritePages(encoder, file.get(), true);
  if (!written || std::ferror(file.get())) {
    error = "write error on " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteOggMono(const std::string& path, const Mono& samples, float quality, std::string& error) {
  return Encode(path, {&samples}, quality, error);
}

bool WriteOggStereo(const std::string& path, const Stereo& samples, float quality, std::string& error) {
  // Encode takes its frame count from the left channel, so a shorter right channel would be read
  // past its end.
  if (samples.left.size() != samples.right.size()) {
    error = "stereo channels of different length for " + path;
    return false;
  }
  return Encode(path, {&samples.left, &samples.right}, quality, error);
}

}  // namespace kestrava::assetgen
