#include "platform/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace kestrava::platform {

// vorbisfile reads through these callbacks from the bytes in memory.
struct OggReader {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  OggVorbis_File file{};
  bool open = false;

  explicit OggReader(std::span<const std::uint8_t> data) : bytes(data) {}
  ~OggReader() {
    if (open) ov_clear(&file);
  }
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
    auto& reader = *static_cast<OggReader*>(self);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (reader.bytes.size() - reader.position) / size);
    std::memcpy(out, reader.bytes.data() + reader.position, items * size);
    reader.position += items * size;
    return items;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& reader = *static_cast<OggReader*>(self);
    const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(reader.position);
    if (whence == SEEK_END) base = size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    reader.position = static_cast<std::size_t>(target);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<OggReader*>(self)->position); }

  bool Open() {
    const ov_callbacks callbacks{&OggReader::Read, &OggReader::Seek, nullptr, &OggReader::Tell};
    open = ov_open_callbacks(this, &file, nullptr, 0, callbacks) == 0;
    return open;
  }
};

std::optional<OggInfo> ProbeOgg(std::span<const std::uint8_t> bytes) {
  auto reader = std::make_unique<OggReader>(bytes);
  if (!reader->Open()) return std::nullopt;
  const vorbis_info* info = ov_info(&reader->file, -1);
  const ogg_int64_t frames = ov_pcm_total(&reader->file, -1);
  if (info == nullptr || frames < 0 || info->channels < 1 || info->rate < 1) return std::nullopt;
  return OggInfo{frames, info->channels, static_cast<int>(info->rate)};
}

OggStream::OggStream(Bytes bytes, const SampleFormat& output, bool loop)
    : bytes_(std::move(bytes)), output_(output), loop_(loop) {}

OggStream::~OggStream() {
  if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
}

std::unique_ptr<OggStream> OggStream::Open(Bytes bytes, const SampleFormat& output, bool loop) {
  if (!bytes) return nullptr;
  std::unique_ptr<OggStream> stream(new OggStream(bytes, output, loop));
  stream->reader_ = std::make_unique<OggReader>(std::span<const std::uint8_t>(*bytes));
  if (!stream->reader_->Open()) return nullptr;
  const vorbis_info* info = ov_info(&stream->reader_->file, -1);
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
    const long got = ov_read(&reader_->file, pcm, sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got > 0) {
      const vorbis_info* info = ov_info(&reader_->file, section);
      const vorbis_info* first = ov_info(&reader_->file, 0);
      // A chained file whose later part has another format ends where that part begins.
      if (info == nullptr || first == nullptr || info->channels != first->channels || info->rate != first->rate) {
        return false;
      }
      return SDL_AudioStreamPut(converter_, pcm, static_cast<int>(got)) == 0;
    }
    if (got == OV_HOLE) continue;
    if (got == 0 && loop_ && ov_pcm_total(&reader_->file, -1) > 0 && ov_pcm_seek(&reader_->file, 0) == 0) continue;
    return false;  // the end, or damage that can't be read past
  }
  return false;
}

void OggStream::Fill(std::uint8_t* out, int length) {
  int written = 0;
  while (written < length && !ended_.load(std::memory_order_relaxed)) {
    const int got = SDL_AudioStreamGet(converter_, out + written, length - written);
    if (got > 0) {
      written += got;
      continue;
    }
    if (got < 0 || inputDone_) {
      ended_.store(true, std::memory_order_release);
      break;
    }
    if (!DecodeMore()) {
      inputDone_ = true;
      SDL_AudioStreamFlush(converter_);
    }
  }
  const std::uint8_t silence = output_.format == AUDIO_U8 ? 0x80 : 0;
  std::memset(out + written, silence, static_cast<std::size_t>(length - written));
}

}  // namespace kestrava::platform
