/*
 * MonoSource plays one shared buffer of mono samples by copying each sample to every output
 * channel, on the mixer's thread. Fill walks the buffer by whole samples and writes only whole
 * frames. When the samples run out it either starts again from the top (looping) or sets the ended
 * flag. Restart swaps in a new buffer and clears the position and the flag, so one source object
 * can be reused.
 */
#include "platform/ChannelSource.h"

#include <SDL.h>

#include <cstring>

#include "platform/OggStream.h"

namespace kestrava::platform {

// Bytes per sample come from SDL's bit size, so AUDIO_S16 gives 2. Unsigned 8-bit audio rests at
// 0x80, so that is its silence byte.
MonoSource::MonoSource(std::shared_ptr<const std::vector<std::uint8_t>> samples, const SampleFormat& output, bool loop)
    : sampleBytes_(SDL_AUDIO_BITSIZE(output.format) / 8),
      channels_(output.channels),
      silence_(output.format == AUDIO_U8 ? 0x80 : 0) {
  // Restart dereferences the buffer, so samples must not be null.
  Restart(std::move(samples), loop);
}

void MonoSource::Restart(std::shared_ptr<const std::vector<std::uint8_t>> samples, bool loop) {
  samples_ = std::move(samples);
  loop_ = loop;
  position_ = 0;
  // A sound without a whole sample has nothing to play, looped or not.
  ended_.store(samples_->size() < static_cast<std::size_t>(sampleBytes_), std::memory_order_release);
}

int MonoSource::Fill(std::uint8_t* out, int length) {
  const std::vector<std::uint8_t>& samples = *samples_;
  const auto frameBytes = static_cast<std::size_t>(sampleBytes_) * static_cast<std::size_t>(channels_);
  // A trailing partial sample is dropped: 7 bytes at 2 bytes per sample leave 6 usable.
  const std::size_t usable = samples.size() - samples.size() % static_cast<std::size_t>(sampleBytes_);
  std::size_t written = 0;
  // One frame is written per pass and only while a whole frame still fits. With length 10 and
  // 4-byte frames, 8 bytes are sound.
  while (written + frameBytes <= static_cast<std::size_t>(length) && !ended_.load(std::memory_order_relaxed)) {
    if (position_ >= usable) {
      if (!loop_) {
        ended_.store(true, std::memory_order_release);
        break;
      }
      position_ = 0;
    }
    for (int channel = 0; channel < channels_; ++channel) {
      std::memcpy(out + written, samples.data() + position_, static_cast<std::size_t>(sampleBytes_));
      written += static_cast<std::size_t>(sampleBytes_);
    }
    position_ += static_cast<std::size_t>(sampleBytes_);
  }
  // The mixer's buffers hold whole frames: a sound that ends exactly on the buffer's end has
  // ended too.
  if (!loop_ && position_ >= usable) ended_.store(true, std::memory_order_release);
  // Whatever the loop left unwritten becomes silence, so exactly length bytes are always written.
  std::memset(out + written, silence_, static_cast<std::size_t>(length) - written);
  return static_cast<int>(written);
}

}  // namespace kestrava::platform
