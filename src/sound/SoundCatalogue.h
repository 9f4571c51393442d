// The catalogue of numbered sounds and the channels they play on.
//
// Every play of a sound starts a new platform channel unless the channel it started last has
// already stopped, in which case that channel slot is reused. Each new channel gets the sound's
// own pan and volume, the volume scaled down by the master volume. Finished channels are dropped
// once per frame by CleanupChannels. The player's volume of the sound's group (music or
// effects, in percent) scales the channel volume once more, also of channels already playing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kestrava::sound {

// Results of SoundCatalogue::LoadSound.
enum LoadResult : int {
  kSoundRejected = 0,     // sounds disabled, or the file name has no ".ogg"
  kSoundFileMissing = 1,  // nothing recorded
  kSoundLoaded = 2,
  kSoundUndecodable = 3,  // an entry is recorded, but the platform holds no sound for it
};

// Play flags of the platform.
inline constexpr int kPlayLoop = 1;
inline constexpr int kPlayMultiChannel = 2;

// The player sets one volume for each group.
enum class SoundGroup { Effects, Music };

struct SoundEntry {
  int volume = 0;                                 // 0..100, the sound's own volume
  std::vector<platform::ChannelHandle> channels;  // in start order
  std::size_t currentChannel = 0;                 // index into channels: the one started last
  int id = 0;                                     // also the platform's sound id
  std::string file;
  int pan = 0;  // -100 left .. 100 right
  int loadFlags = 0;
  int playFlags = 0;
  SoundGroup group = SoundGroup::Effects;
};

class SoundCatalogue {
 public:
  explicit SoundCatalogue(platform::Platform& platform) : platform_(platform) {}

  // Accepted only for 0 or 1.
  void SetSoundEnabled(int on);
  // Accepted only for 1..100.
  void SetMasterVolume(int volume);

  int LoadSound(int id, std::string_view file, int pan, int volume, int loadFlags, int playFlags);
  // The new channel, or nullopt when nothing could be played.
  std::optional<platform::ChannelHandle> PlaySound(int id);
  void SetSoundPan(int id, int pan);
  void SetSoundVolume(int id, int volume);
  // Without a channel: the first channel in the sound's list.
  void StopSound(int id, std::optional<platform::ChannelHandle> channel = std::nullopt);
  void CleanupChannels();
  // Position of the first entry with the id, or -1.
  int FindSoundEntry(int id) const;
  // True while a channel of the sound is playing or paused.
  bool SoundPlaying(int id) const;

  // Puts every entry of the id into the group.
  void SetSoundGroup(int id, SoundGroup group);
  // 0..100 %, applied at once to every live channel of the group; others are ignored.
  void SetGroupVolume(SoundGroup group, int percent);
  int GroupVolume(SoundGroup group) const { return groupVolumes_[static_cast<int>(group)]; }

  // The channel volume that a sound volume plays at under the master volume.
  int ScaledVolume(int volume) const;
  // The same, scaled by the group's volume.
  int ChannelVolume(const SoundEntry& entry) const;

  bool Enabled() const { return enabled_ != 0; }
  int MasterVolume() const { return masterVolume_; }
  const std::vector<SoundEntry>& Entries() const { return entries_; }

 private:
  SoundEntry* Entry(int id);
  void ApplyPan(SoundEntry& entry);
  void ApplyVolume(SoundEntry& entry);

  platform::Platform& platform_;
  int enabled_ = 0;         // start-up switches it on
  int masterVolume_ = 100;  // start-up sets 30
  std::vector<SoundEntry> entries_;
  int groupVolumes_[2] = {100, 100};  // percent, by SoundGroup
};

}  // namespace kestrava::sound
