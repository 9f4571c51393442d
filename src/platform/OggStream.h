// OGG Vorbis files decoded piece by piece into the mixer's sample format. Long sounds (the music)
// play through one of these per channel instead of being decoded whole at load time: loading only
// checks the headers, and playing reads and decodes on the mixer's thread as the sound goes.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ChannelSource.h"

namespace kestrava::platform {

struct OggInfo {
  std::int64_t frames = 0;  // sample frames of the whole sound
  int channels = 0;
  int rate = 0;  // frames per second
  double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

// What the headers say; nullopt when the file can't be read or is no OGG Vorbis sound (missing or
// damaged headers).
std::optional<OggInfo> ProbeOgg(std::string_view path);

struct OggReader;

// The sample format of the mixer's output.
struct SampleFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 2;
  int rate = 44100;
};

// The whole sound in the output format (up to where damage ends it); nullopt when the file can't
// be opened as OGG Vorbis.
std::optional<std::vector<std::uint8_t>> DecodeOgg(std::string_view path, const SampleFormat& output);

class OggStream final : public ChannelSource {
 public:
  // nullptr when the file can't be opened as OGG Vorbis.
  static std::unique_ptr<OggStream> Open(std::string_view path, const SampleFormat& output, bool loop);
  ~OggStream() override;
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Writes exactly `length` bytes of output samples, silence after the end, and returns how many
  // of them are sound. Damaged data ends the sound early; a gap in the data is skipped. Runs on
  // the mixer's thread.
  int Fill(std::uint8_t* out, int length) override;
  bool Ended() const override { return ended_.load(std::memory_order_acquire); }

 private:
  OggStream(const SampleFormat& output, bool loop);
  // Decodes the next piece into the converter; false at the end or at damage beyond repair.
  bool DecodeMore();

  std::unique_ptr<OggReader> reader_;
  SDL_AudioStream* converter_ = nullptr;
  SampleFormat output_;
  bool loop_;
  bool inputDone_ = false;
  std::atomic<bool> ended_{false};
};

}  // namespace kestrava::platform
