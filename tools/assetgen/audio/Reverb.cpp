/*
 * Adds space to stereo sends. ApplyReverb runs the summed input through two channels, each made of
 * eight parallel damped comb filters followed by four all-pass filters in series. The right
 * channel's delays are 23 samples longer, which makes the two sides differ. ApplyEcho is a delay
 * whose repeats alternate sides. AddRoom reuses ApplyReverb on a mono sound. All three return only
 * the wet signal, lengthened by a tail.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>

namespace kestrava::assetgen {

namespace {

class Comb {
 public:
  explicit Comb(int length) : buffer_(length, 0.0f) {}
  // The buffer is a ring as long as the delay. The sample read is the input from buffer-length
  // samples ago. A one-pole low-pass inside the loop darkens each repeat; damping 0 leaves it
  // unfiltered.
  float Process(float input, float feedback, float damping) {
    const float out = buffer_[index_];
    filtered_ = out * (1.0f - damping) + filtered_ * damping;
    buffer_[index_] = input + filtered_ * feedback;
    index_ = (index_ + 1) % buffer_.size();
    return out;
  }

 private:
  Mono buffer_;
  std::size_t index_ = 0;
  float filtered_ = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(int length) : buffer_(length, 0.0f) {}
  // The gain is fixed at 0.5. Returning delayed minus input spreads echoes in time without
  // colouring the overall tone.
  float Process(float input) {
    const float delayed = buffer_[index_];
    buffer_[index_] = input + delayed * 0.5f;
    index_ = (index_ + 1) % buffer_.size();
    return delayed - input;
  }

 private:
  Mono buffer_;
  std::size_t index_ = 0;
};

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not line up.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

class ReverbChannel {
 public:
  explicit ReverbChannel(int spread) {
    for (int length : kCombLengths) combs_.emplace_back(length + spread);
    for (int length : kAllPassLengths) allPasses_.emplace_back(length + spread);
  }
  float Process(float input, float feedback, float damping) {
    float sum = 0.0f;
    // Each of the eight combs gets the input scaled by 0.015 so that their summed output stays
    // moderate.
    for (Comb& comb : combs_) sum += comb.Process(input * kInputGain, feedback, damping);
    for (AllPass& allPass : allPasses_) sum = allPass.Process(sum);
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
};

}  // namespace

Stereo ApplyReverb(const Stereo& send, const ReverbSettings& settings, float tailSeconds) {
  const std::size_t total = send.left.size() + SecondsToSamples(tailSeconds);
  // Feedback spans 0.7 to 0.98; for example, room size 0.5 gives 0.84. Keeping it below 1 lets the
  // combs die away.
  const float feedback = 0.7f + 0.28f * std::clamp(settings.roomSize, 0.0f, 1.0f);
  const float damping = 0.4f * std::clamp(settings.damping, 0.0f, 1.0f);
  // Width is not clamped. A width of 1 gives wet1 1 and wet2 0, which keeps each side its own. A
  // width of 0 gives 0.5 and 0.5, the same mono mix on both sides.
  const float wet1 = 0.5f * (1.0f + settings.width);
  const float wet2 = 0.5f * (1.0f - settings.width);
  ReverbChannel left(0);
  ReverbChannel right(kStereoSpread);
  Stereo out{Mono(total, 0.0f), Mono(total, 0.0f)};
  // Past the end of the send, zeros are fed in so that the tail rings out.
  for (std::size_t i = 0; i < total; ++i) {
    const float l = i < send.left.size() ? send.left[i] : 0.0f;
    const float r = i < send.right.size() ? send.right[i] : 0.0f;
    const float input = l + r;
    const float outL = left.Process(input, feedback, damping);
    const float outR = right.Process(input, feedback, damping);
    out.left[i] = outL * wet1 + outR * wet2;
    out.right[i] = outR * wet1 + outL * wet2;
  }
  return out;
}

Stereo ApplyEcho(const Stereo& send, const EchoSettings& settings, float tailSeconds) {
  const std::size_t total = send.left.size() + SecondsToSamples(tailSeconds);
  // The delay is at least one sample, so the modulo below never divides by zero.
  const std::size_t delay = std::max(1, SecondsToSamples(settings.delaySeconds));
  const float feedback = std::clamp(settings.feedback, 0.0f, 0.9f);
  Mono lineL(delay, 0.0f);
  Mono lineR(delay, 0.0f);
  OnePole toneL;
  OnePole toneR;
  Stereo out{Mono(total, 0.0f), Mono(total, 0.0f)};
  for (std::size_t i = 0; i < total; ++i) {
    // Each slot is read before it is overwritten, so it returns what was written delay samples
    // earlier.
    const std::size_t slot = i % delay;
    const float inL = i < send.left.size() ? send.left[i] : 0.0f;
    const float inR = i < send.right.size() ? send.right[i] : 0.0f;
    const float delayedL = lineL[slot];
    const float delayedR = lineR[slot];
    // Crossed feedback makes each repeat change sides.
    lineL[slot] = toneL.Lowpass(inL + inR + delayedR * feedback, settings.toneHz);
    // A sound enters only the left line. It comes out left after one delay and right after two,
    // with each pass multiplied by feedback and low-passed again.
    lineR[slot] = toneR.Lowpass(delayedL * feedback, settings.toneHz);
    out.left[i] = delayedL;
    out.right[i] = delayedR;
  }
  return out;
}

void AddRoom(Mono& samples, float roomSize, float wet) {
  // The tail is 0.3 s plus roomSize seconds. Width 0 makes room.left half the sum of two identical
  // sends, and damping 0.5 becomes 0.2 in ApplyReverb.
  const float tail = 0.3f + roomSize;
  Stereo send{samples, samples};
  Stereo room = ApplyReverb(send, {roomSize, 0.5f, 0.0f}, tail);
  // Grows the sound by the tail length with zeros, so the reverb can be added sample by sample.
  samples.resize(room.left.size(), 0.0f);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet * room.left[i];
}

}  // namespace kestrava::assetgen
