/*
 * Keeps a list of sound entries on top of the platform audio layer, each entry recording the
 * channels its plays have started. LoadSound appends an entry and loads the data. PlaySound reuses
 * the entry's current channel slot when that channel has finished, and otherwise appends a new
 * slot, then applies the entry's pan and volume to the new channel. The volume sent to the
 * platform combines the entry's volume, the master volume and the entry's group percentage.
 * CleanupChannels drops finished channels while keeping currentChannel inside the list. Lookups by
 * id use the first entry with that id.
 */
#include "sound/SoundCatalogue.h"

#include <cmath>

namespace kestrava::sound {

// Only 0 and 1 are accepted; any other value leaves the setting unchanged.
void SoundCatalogue::SetSoundEnabled(int on) {
  if (on == 0 || on == 1) enabled_ = on;
}

// Values outside 1..100 are ignored and the previous master volume stays.
void SoundCatalogue::SetMasterVolume(int volume) {
  if (volume >= 1 && volume <= 100) masterVolume_ = volume;
}

int SoundCatalogue::LoadSound(int id, std::string_view file, int pan, int volume, int loadFlags, int playFlags) {
  // ".ogg" may appear anywhere in the name, since this is a substring test.
  if (!enabled_ || file.find(".ogg") == std::string_view::npos) return kSoundRejected;
  if (!platform_.FileExists(file)) return kSoundFileMissing;
  SoundEntry entry;
  entry.volume = volume;
  entry.id = id;
  entry.file = std::string(file);
  entry.pan = pan;
  entry.loadFlags = loadFlags;
  entry.playFlags = playFlags;
  // The entry is appended before the platform load, so it stays in the list even when the load
  // fails and kSoundUndecodable is returned.
  entries_.push_back(std::move(entry));
  // A repeated id replaces the platform's sound, so earlier entries of the id play the new data.
  return platform_.LoadSound(id, file, loadFlags) ? kSoundLoaded : kSoundUndecodable;
}

std::optional<platform::ChannelHandle> SoundCatalogue::PlaySound(int id) {
  if (!enabled_ || !platform_.IsSound(id)) return std::nullopt;
  SoundEntry* entry = Entry(id);
  if (entry == nullptr) return std::nullopt;

  // reuse is set when the current slot's channel is neither playing nor paused; that slot is then
  // overwritten. With no slots yet, a new one is always appended.
  bool reuse = false;
  if (!entry->channels.empty()) {
    auto status = platform_.GetChannelStatus(entry->channels[entry->currentChannel]);
    reuse = status != platform::ChannelStatus::Playing && status != platform::ChannelStatus::Paused;
  }
  if (!reuse) {
    entry->channels.push_back(0);
    entry->currentChannel = entry->channels.size() - 1;
  }
  platform::ChannelHandle channel = platform_.PlaySound(id, entry->playFlags);
  entry->channels[entry->currentChannel] = channel;
  // Both Apply methods act on currentChannel, which now holds the channel just started.
  ApplyPan(*entry);
  ApplyVolume(*entry);
  // A handle of 0 stays recorded; CleanupChannels drops it with the finished channels.
  if (channel == 0) return std::nullopt;
  return channel;
}

void SoundCatalogue::SetSoundPan(int id, int pan) {
  // The stored pan reaches only the current channel; older channels of the entry keep their pan.
  if (pan < -100 || pan > 100) return;
  SoundEntry* entry = Entry(id);
  if (entry == nullptr) return;
  entry->pan = pan;
  ApplyPan(*entry);
}

void SoundCatalogue::SetSoundVolume(int id, int volume) {
  if (volume < 0 || volume > 100) return;
  SoundEntry* entry = Entry(id);
  if (entry == nullptr) return;
  entry->volume = volume;
  ApplyVolume(*entry);
}

void SoundCatalogue::StopSound(int id, std::optional<platform::ChannelHandle> channel) {
  if (!enabled_) return;
  SoundEntry* entry = Entry(id);
  if (entry == nullptr || entry->channels.empty()) return;
  // With no channel given, only the first recorded channel is stopped. A given channel is stopped
  // only if this entry recorded it.
  if (!channel) {
    platform_.StopChannel(entry->channels.front());
    return;
  }
  for (platform::ChannelHandle own : entry->channels) {
    if (own == *channel) {
      platform_.StopChannel(own);
      return;
    }
  }
}

// Compacts each list in place: run every frame, it allocates nothing.
void SoundCatalogue::CleanupChannels() {
  for (SoundEntry& entry : entries_) {
    if (entry.channels.empty()) continue;
    // current is read before the loop overwrites slots in place. For example, with channels [A, B,
    // C], current C and B stopped, the list becomes [A, C] and currentChannel becomes 1.
    const platform::ChannelHandle current = entry.channels[entry.currentChannel];
    std::size_t kept = 0, newCurrent = 0;
    bool currentKept = false;
    for (const platform::ChannelHandle channel : entry.channels) {
      const auto status = platform_.GetChannelStatus(channel);
      if (status == platform::ChannelStatus::Stopped || status == platform::ChannelStatus::Unknown) continue;
      if (channel == current && !currentKept) {
        newCurrent = kept;
        currentKept = true;
      }
      entry.channels[kept++] = channel;
    }
    entry.channels.resize(kept);
    // When the channel started last is gone, the last surviving one stands in for it.
    if (!currentKept && kept > 0) newCurrent = kept - 1;
    // When every channel is gone, kept is 0 and currentChannel resets to 0; the next PlaySound
    // appends a slot, because the list is empty.
    entry.currentChannel = newCurrent;
  }
}

int SoundCatalogue::FindSoundEntry(int id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Unlike most other methods, this one does not check enabled_.
bool SoundCatalogue::SoundPlaying(int id) const {
  const int index = FindSoundEntry(id);
  if (index < 0) return false;
  for (platform::ChannelHandle channel : entries_[static_cast<std::size_t>(index)].channels) {
    const auto status = platform_.GetChannelStatus(channel);
    if (status == platform::ChannelStatus::Playing || status == platform::ChannelStatus::Paused) return true;
  }
  return false;
}

// Unlike the other setters, this changes every entry with the id, not only the first.
void SoundCatalogue::SetSoundGroup(int id, SoundGroup group) {
  for (SoundEntry& entry : entries_) {
    if (entry.id == id) entry.group = group;
  }
}

// Pushes the new volume to every live channel of the group's entries, not only to current ones.
void SoundCatalogue::SetGroupVolume(SoundGroup group, int percent) {
  if (percent < 0 || percent > 100) return;
  groupVolumes_[static_cast<int>(group)] = percent;
  for (const SoundEntry& entry : entries_) {
    if (entry.group != group) continue;
    for (platform::ChannelHandle channel : entry.channels) {
      const auto status = platform_.GetChannelStatus(channel);
      if (status == platform::ChannelStatus::Playing || status == platform::ChannelStatus::Paused) {
        platform_.SetChannelVolume(channel, ChannelVolume(entry));
      }
    }
  }
}

// Entry volume 80 with master 50 scales to 40; group 50 then gives 20. At group 100, the scaled
// value passes unchanged.
int SoundCatalogue::ChannelVolume(const SoundEntry& entry) const {
  const int percent = GroupVolume(entry.group);
  const int scaled = ScaledVolume(entry.volume);
  if (percent == 100) return scaled;
  return static_cast<int>(std::nearbyint(static_cast<double>(scaled) * percent / 100.0));
}

// Volumes up to the master volume pass unchanged; a larger volume is scaled by master/100, so 80
// with master 50 gives 40.
int SoundCatalogue::ScaledVolume(int volume) const {
  if (masterVolume_ >= volume) return volume;
  return static_cast<int>(std::nearbyint(static_cast<double>(volume) * masterVolume_ / 100.0));
}

SoundEntry* SoundCatalogue::Entry(int id) {
  int index = FindSoundEntry(id);
  return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

void SoundCatalogue::ApplyPan(SoundEntry& entry) {
  if (entry.channels.empty()) return;
  platform_.SetChannelPan(entry.channels[entry.currentChannel], entry.pan);
}

void SoundCatalogue::ApplyVolume(SoundEntry& entry) {
  if (entry.channels.empty()) return;
  platform_.SetChannelVolume(entry.channels[entry.currentChannel], ChannelVolume(entry));
}

}  // namespace kestrava::sound
