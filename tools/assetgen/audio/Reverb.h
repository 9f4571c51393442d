// Room and echo effects applied to whole buffers: a Freeverb-style reverb (parallel damped combs,
// then series all-passes, decorrelated left and right) and a filtered ping-pong delay.
#pragma once

#include "Dsp.h"

namespace kestrava::assetgen {

struct ReverbSettings {
  float roomSize = 0.8f;  // 0..1, longer tail towards 1
  float damping = 0.4f;   // 0..1, darker tail towards 1
  float width = 1.0f;     // 0 mono .. 1 full stereo
};

// Returns only the wet signal, extended by `tailSeconds` so the last notes ring out.
Stereo ApplyReverb(const Stereo& send, const ReverbSettings& settings, float tailSeconds);

struct EchoSettings {
  float delaySeconds = 0.375f;
  float feedback = 0.35f;  // 0..0.9
  float toneHz = 3500.0f;  // each repeat is low-passed here
};

// Ping-pong: repeats alternate between the sides. Wet signal only, extended by `tailSeconds`.
Stereo ApplyEcho(const Stereo& send, const EchoSettings& settings, float tailSeconds);

// Mono room for sound effects: a short, dense reverb mixed back into the dry signal.
void AddRoom(Mono& samples, float roomSize, float wet);

}  // namespace kestrava::assetgen
