// What plays on a mixer channel in place of a chunk: the channel plays silence, and the source
// writes its samples over it as the first of the channel's effects (on the mixer's thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace kestrava::platform {

struct SampleFormat;

class ChannelSource {
 public:
  virtual ~ChannelSource() = default;
  // Writes exactly `length` bytes of output samples, silence after the end, and returns how many
  // of them are sound. Runs on the mixer's thread.
  virtual int Fill(std::uint8_t* out, int length) = 0;
  // True once the last sample has been written (never for a looping sound that plays).
  virtual bool Ended() const = 0;
};

// A one-channel sound decoded whole, played on every channel of the output: each sample is
// copied to all of them, as converting it to the output would. Keeping it in one channel halves
// the memory of the game's effects, which are all mono.
class MonoSource final : public ChannelSource {
 public:
  // `samples` are in the output's sample format and rate, one channel.
  MonoSource(std::shared_ptr<const std::vector<std::uint8_t>> samples, const SampleFormat& output, bool loop);
  int Fill(std::uint8_t* out, int length) override;
  bool Ended() const override { return ended_.load(std::memory_order_acquire); }
  // From the start again, with these samples; only while no channel plays it.
  void Restart(std::shared_ptr<const std::vector<std::uint8_t>> samples, bool loop);

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> samples_;
  int sampleBytes_;
  int channels_;
  std::uint8_t silence_;
  bool loop_ = false;
  std::size_t position_ = 0;  // bytes into samples_
  std::atomic<bool> ended_{false};
};

}  // namespace kestrava::platform
