#include "platform/SdlAudio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"

namespace kestrava::platform {

namespace {

constexpr int kSilenceFrames = 4096;

bool IsOggFile(std::string_view path) {
  std::FILE* file = std::fopen(std::string(path).c_str(), "rb");
  if (file == nullptr) return false;
  char magic[4] = {};
  const bool ogg = std::fread(magic, 1, 4, file) == 4 && std::equal(magic, magic + 4, "OggS");
  std::fclose(file);
  return ogg;
}

int BytesPerFrame(const SampleFormat& format) { return SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels; }

}  // namespace

bool SdlAudio::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  format_ = {format, channels, rate};
  const std::size_t silenceBytes = static_cast<std::size_t>(kSilenceFrames) * BytesPerFrame(format_);
  auto* silence = static_cast<Uint8*>(SDL_malloc(silenceBytes));
  silence_ = silence == nullptr ? nullptr : Mix_QuickLoad_RAW(silence, static_cast<Uint32>(silenceBytes));
  if (silence_ == nullptr) {
    SDL_free(silence);
    Mix_CloseAudio();
    return false;
  }
  std::fill_n(silence, silenceBytes, format == AUDIO_U8 ? 0x80 : 0);
  silence_->allocated = 1;  // the chunk owns its buffer from now on
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(32)));
  open_ = true;
  return true;
}

void SdlAudio::Close() {
  if (!open_) return;
  decoder_.Stop();
  FreeAllSounds();
  Mix_FreeChunk(silence_);  // halts the sources' channels
  silence_ = nullptr;
  Mix_CloseAudio();  // no mixing from here on: the sources can go
  channels_.clear();
  Mix_Quit();
  open_ = false;
}

// Of an OGG file only the headers are read now: damage there is found at once, damage further on
// ends the sound early (or silences it) when it plays.
bool SdlAudio::LoadSound(int id, std::string_view path) {
  if (!open_) return false;
  FreeSound(id);
  if (CheckFileWithin(path, kMaxSoundFileSize) != FileProblem::None) return false;
  Sound sound;
  if (IsOggFile(path)) {
    const std::optional<OggInfo> info = Probe(path);
    if (!info) return false;
    if (info->Seconds() > kStreamSoundsLongerThan) {
      sound.streamedFile = std::string(path);
    } else {
      sound.mono = info->channels == 1 && format_.channels > 1;
      SampleFormat decoded = format_;
      if (sound.mono) decoded.channels = 1;
      sound.decoding = decoder_.Decode(std::string(path), decoded);
    }
    sounds_[id] = std::move(sound);
    return true;
  }
  sound.chunk = Mix_LoadWAV(std::string(path).c_str());
  if (sound.chunk == nullptr) return false;
  sounds_[id] = std::move(sound);
  return true;
}

void SdlAudio::ProbeAhead(std::span<const std::string> paths) {
  for (const std::string& path : paths) {
    if (!probed_.contains(path)) probed_.emplace(path, ProbeOgg(path));
  }
}

std::optional<OggInfo> SdlAudio::Probe(std::string_view path) {
  const auto found = probed_.find(path);
  return found != probed_.end() ? found->second : ProbeOgg(path);
}

bool SdlAudio::IsStreamed(int id) const {
  auto found = sounds_.find(id);
  return found != sounds_.end() && !found->second.streamedFile.empty();
}

ChannelHandle SdlAudio::PlaySound(int id, int flags) {
  auto found = sounds_.find(id);
  if (found == sounds_.end()) return 0;
  HaltEndedSources();
  Sound& sound = found->second;
  const bool loop = (flags & 1) != 0;
  int channel = -1;
  if (!sound.streamedFile.empty()) {
    channel = StartSource(OggStream::Open(sound.streamedFile, format_, loop));
  } else if (sound.mono) {
    std::shared_ptr<const std::vector<std::uint8_t>> samples = ReadyMonoSamples(sound);
    if (samples != nullptr) channel = StartMono(std::move(samples), loop);
  } else {
    channel = StartChunk(ReadyChunk(sound), loop ? -1 : 0);
  }
  if (channel < 0) return 0;
  Mix_SetPanning(channel, 255, 255);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  MixerChannel& mixer = channels_[static_cast<std::size_t>(channel)];
  mixer.handle = nextChannel_++;
  mixer.sound = id;
  return mixer.handle;
}

Mix_Chunk* SdlAudio::ReadyChunk(Sound& sound) {
  if (sound.chunk != nullptr || !sound.decoding) return sound.chunk;
  std::optional<std::vector<std::uint8_t>> samples = decoder_.Take(*sound.decoding);
  sound.decoding.reset();
  if (!samples || samples->empty()) return nullptr;
  // The chunk refers to the samples, which the sound keeps until its chunk is freed.
  sound.samples = std::move(*samples);
  sound.chunk = Mix_QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
  return sound.chunk;
}

std::shared_ptr<const std::vector<std::uint8_t>> SdlAudio::ReadyMonoSamples(Sound& sound) {
  if (sound.monoSamples != nullptr || !sound.decoding) return sound.monoSamples;
  std::optional<std::vector<std::uint8_t>> samples = decoder_.Take(*sound.decoding);
  sound.decoding.reset();
  if (!samples || samples->empty()) return nullptr;
  sound.monoSamples = std::make_shared<const std::vector<std::uint8_t>>(std::move(*samples));
  return sound.monoSamples;
}

int SdlAudio::StartChunk(Mix_Chunk* chunk, int loops) {
  if (chunk == nullptr) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0 && FreeMixerChannel() >= 0) channel = Mix_PlayChannel(-1, chunk, loops);
  // The channel was silent before this play, so no effect refers to its old source any more.
  if (channel >= 0) channels_[static_cast<std::size_t>(channel)].source.reset();
  return channel;
}

// The source is registered as the channel's first effect before the channel starts, so that the
// mixer never plays the silence beneath it; pan and volume act on its samples as on any chunk's.
int SdlAudio::StartSource(std::unique_ptr<ChannelSource> source) {
  if (source == nullptr) return -1;
  const int channel = FreeMixerChannel();
  if (channel < 0) return -1;
  channels_[static_cast<std::size_t>(channel)].source = std::move(source);
  return PlaySource(channel);
}

// The channel's last mono source is started afresh, so that playing an effect allocates nothing.
int SdlAudio::StartMono(std::shared_ptr<const std::vector<std::uint8_t>> samples, bool loop) {
  const int channel = FreeMixerChannel();
  if (channel < 0) return -1;
  MixerChannel& mixer = channels_[static_cast<std::size_t>(channel)];
  if (auto* mono = dynamic_cast<MonoSource*>(mixer.source.get())) {
    mono->Restart(std::move(samples), loop);
  } else {
    mixer.source = std::make_unique<MonoSource>(std::move(samples), format_, loop);
  }
  return PlaySource(channel);
}

int SdlAudio::PlaySource(int channel) {
  MixerChannel& mixer = channels_[static_cast<std::size_t>(channel)];
  if (Mix_RegisterEffect(channel, &SdlAudio::FillFromSource, nullptr, mixer.source.get()) == 0) {
    mixer.source.reset();
    return -1;
  }
  if (Mix_PlayChannel(channel, silence_, -1) < 0) {
    Mix_UnregisterAllEffects(channel);
    mixer.source.reset();
    return -1;
  }
  return channel;
}

void SdlAudio::FillFromSource(int, void* samples, int length, void* source) {
  static_cast<ChannelSource*>(source)->Fill(static_cast<std::uint8_t*>(samples), length);
}

// A silent mixer channel; when every channel is busy the mixer grows to twice its size.
int SdlAudio::FreeMixerChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    const int count = Mix_AllocateChannels(-1);
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)));
    channel = Mix_GroupAvailable(-1);
  }
  return channel;
}

void SdlAudio::HaltEndedSources() {
  for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
    const auto& source = channels_[channel].source;
    if (source && source->Ended() && Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
  }
}

// A channel's handle is that of its last play; a scan of a few dozen channels costs less than
// keeping a map up to date on every play.
int SdlAudio::MixerChannelOf(ChannelHandle channel) const {
  if (channel <= 0) return -1;
  for (std::size_t mixer = 0; mixer < channels_.size(); ++mixer) {
    if (channels_[mixer].handle == channel) return static_cast<int>(mixer);
  }
  return -1;
}

ChannelStatus SdlAudio::GetChannelStatus(ChannelHandle channel) {
  const int mixer = MixerChannelOf(channel);
  if (mixer < 0) return channel > 0 && channel < nextChannel_ ? ChannelStatus::Stopped : ChannelStatus::Unknown;
  const auto& source = channels_[static_cast<std::size_t>(mixer)].source;
  if (source && source->Ended()) {
    if (Mix_Playing(mixer)) Mix_HaltChannel(mixer);
    return ChannelStatus::Stopped;
  }
  if (Mix_Paused(mixer)) return ChannelStatus::Paused;
  return Mix_Playing(mixer) ? ChannelStatus::Playing : ChannelStatus::Stopped;
}

void SdlAudio::SetChannelPan(ChannelHandle channel, int pan) {
  const int mixer = MixerChannelOf(channel);
  if (mixer < 0) return;
  pan = std::clamp(pan, -100, 100);
  const int left = pan <= 0 ? 255 : 255 * (100 - pan) / 100;
  const int right = pan >= 0 ? 255 : 255 * (100 + pan) / 100;
  Mix_SetPanning(mixer, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void SdlAudio::SetChannelVolume(ChannelHandle channel, int volume) {
  const int mixer = MixerChannelOf(channel);
  if (mixer >= 0) Mix_Volume(mixer, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
}

void SdlAudio::StopChannel(ChannelHandle channel) {
  const int mixer = MixerChannelOf(channel);
  if (mixer >= 0) Mix_HaltChannel(mixer);
}

void SdlAudio::FreeSound(int id) {
  auto found = sounds_.find(id);
  if (found == sounds_.end()) return;
  if (found->second.chunk != nullptr) {
    Mix_FreeChunk(found->second.chunk);  // halts the channels that play it
  } else {
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
      const MixerChannel& mixer = channels_[channel];
      if (mixer.sound == id && mixer.source && Mix_Playing(static_cast<int>(channel))) {
        Mix_HaltChannel(static_cast<int>(channel));
      }
    }
  }
  sounds_.erase(found);
}

void SdlAudio::FreeAllSounds() {
  while (!sounds_.empty()) FreeSound(sounds_.begin()->first);
}

}  // namespace kestrava::platform
