/*
 * Reads OGG Vorbis files through vorbisfile and converts their 16-bit samples to the mixer's
 * format with an SDL audio stream. OggReader owns the file and the decoder state; ProbeOgg reads
 * only the headers, and OggStream::Open builds a reader and a converter fitted to the first link's
 * channels and rate. Fill pulls converted bytes from the converter and calls DecodeMore whenever
 * it runs dry, until the input is done and the converter has been flushed and emptied. DecodeOgg
 * runs a non-looping stream to its end and keeps every byte.
 */
#include "platform/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "platform/Files.h"

namespace kestrava::platform {

// vorbisfile reads the file through these callbacks; the file is closed with the reader.
struct OggReader {
  std::FILE* file = nullptr;
  OggVorbis_File vorbis{};
  bool open = false;

  OggReader() = default;
  // The decoder state is cleared before the file it reads is closed; when opening failed only the
  // file is closed.
  ~OggReader() {
    if (open) ov_clear(&vorbis);
    if (file != nullptr) std::fclose(file);
  }
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
    // vorbisfile treats the element count fread returns as the amount read; 0 means the end or an
    // error.
    return std::fread(out, size, count, static_cast<OggReader*>(self)->file);
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    // fseeko and ftello take 64-bit offsets where off_t is 64-bit, so files beyond 2 GB can still
    // be sought.
    return fseeko(static_cast<OggReader*>(self)->file, static_cast<off_t>(offset), whence);
  }
  static long Tell(void* self) { return static_cast<long>(ftello(static_cast<OggReader*>(self)->file)); }

  bool Open(std::string_view path) {
    file = std::fopen(std::string(path).c_str(), "rb");
    if (file == nullptr) return false;
    // The close callback is null, so ov_clear leaves the file open and the destructor closes it.
    const ov_callbacks callbacks{&OggReader::Read, &OggReader::Seek, nullptr, &OggReader::Tell};
    // The reader's address is vorbisfile's data pointer; OggStream holds it through unique_ptr, so
    // it never moves.
    open = ov_open_callbacks(this, &vorbis, nullptr, 0, callbacks) == 0;
    return open;
  }
};

std::optional<std::vector<std::uint8_t>> DecodeOgg(std::string_view path, const SampleFormat& output) {
  // Opened without looping; a looping stream would never end this loop.
  std::unique_ptr<OggStream> stream = OggStream::Open(path, output, false);
  if (stream == nullptr) return std::nullopt;
  std::vector<std::uint8_t> samples;
  std::uint8_t piece[65536];
  while (!stream->Ended()) {
    const int sound = stream->Fill(piece, sizeof piece);
    // Only the `sound` bytes are kept; the silence Fill pads the rest with is dropped.
    samples.insert(samples.end(), piece, piece + sound);
  }
  samples.shrink_to_fit();  // kept as long as the sound: without the room its growth left
  return samples;
}

std::optional<OggInfo> ProbeOgg(std::string_view path) {
  if (!IsRegularFile(path)) return std::nullopt;
  OggReader reader;
  if (!reader.Open(path)) return std::nullopt;
  const vorbis_info* info = ov_info(&reader.vorbis, -1);
  // The total over every link of a chained file; negative on failure, which is refused below.
  const ogg_int64_t frames = ov_pcm_total(&reader.vorbis, -1);
  if (info == nullptr || frames < 0 || info->channels < 1 || info->rate < 1) return std::nullopt;
  return OggInfo{frames, info->channels, static_cast<int>(info->rate)};
}

OggStream::OggStream(const SampleFormat& output, bool loop) : output_(output), loop_(loop) {}

OggStream::~OggStream() {
  if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
}

std::unique_ptr<OggStream> OggStream::Open(std::string_view path, const SampleFormat& output, bool loop) {
  if (!IsRegularFile(path)) return nullptr;
  // Each early return below frees the half-built stream, and with it its reader and file.
  std::unique_ptr<OggStream> stream(new OggStream(output, loop));
  stream->reader_ = std::make_unique<OggReader>();
  if (!stream->reader_->Open(path)) return nullptr;
  const vorbis_info* info = ov_info(&stream->reader_->vorbis, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1) return nullptr;
  stream->converter_ =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate), output.format,
                         static_cast<Uint8>(output.channels), output.rate);
  if (stream->converter_ == nullptr) return nullptr;
  return stream;
}

bool OggStream::DecodeMore() {
  char pcm[8192];
  // Holes are skipped, but a file of nothing but holes must not keep the mixer busy forever.
  for (int attempt = 0; attempt < 64; ++attempt) {
    int section = 0;
    // Returns bytes decoded, 0 at the end, OV_HOLE at a gap, or another negative code on damage;
    // `section` tells the link the bytes came from.
    const long got = ov_read(&reader_->vorbis, pcm, sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got > 0) {
      const vorbis_info* info = ov_info(&reader_->vorbis, section);
      // The converter was built for the first link, so every later link is compared with that one.
      const vorbis_info* first = ov_info(&reader_->vorbis, 0);
      // A chained file whose later part has another format ends where that part begins.
      if (info == nullptr || first == nullptr || info->channels != first->channels || info->rate != first->rate) {
        return false;
      }
      // SDL_AudioStreamPut returns 0 on success.
      return SDL_AudioStreamPut(converter_, pcm, static_cast<int>(got)) == 0;
    }
    if (got == OV_HOLE) continue;
    // A loop restarts at frame 0 and uses one attempt; a total of 0 frames never restarts, so an
    // empty file cannot spin.
    if (got == 0 && loop_ && ov_pcm_total(&reader_->vorbis, -1) > 0 && ov_pcm_seek(&reader_->vorbis, 0) == 0) continue;
    return false;  // the end, or damage that can't be read past
  }
  return false;
}

int OggStream::Fill(std::uint8_t* out, int length) {
  int written = 0;
  while (written < length && !ended_.load(std::memory_order_relaxed)) {
    // 0 means the converter holds nothing more yet; negative means it failed.
    const int got = SDL_AudioStreamGet(converter_, out + written, length - written);
    if (got > 0) {
      written += got;
      continue;
    }
    if (got < 0 || inputDone_) {
      // The release store pairs with the acquire load in Ended on other threads; the relaxed load
      // in the loop reads this thread's own store.
      ended_.store(true, std::memory_order_release);
      break;
    }
    if (!DecodeMore()) {
      inputDone_ = true;
      // Flushing makes the converter hand out what it still buffers; once that is read, the next
      // empty Get with inputDone_ set ends the sound.
      SDL_AudioStreamFlush(converter_);
    }
  }
  // 0x80 is the midpoint of unsigned 8-bit samples; signed and float formats are silent at 0. With
  // `length` 4096 and 1000 bytes left, 3096 bytes of silence follow and 1000 is returned.
  const std::uint8_t silence = output_.format == AUDIO_U8 ? 0x80 : 0;
  std::memset(out + written, silence, static_cast<std::size_t>(length - written));
  return written;
}

}  // namespace kestrava::platform
