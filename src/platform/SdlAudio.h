// The sound part of SdlPlatform: SDL2_mixer channels, one per play, grown on demand. Of an OGG
// Vorbis file only the headers are checked when it is loaded: a short one is then decoded whole on
// a thread of the platform (its first play waits for that when it comes early), a long one (the
// music) is read and decoded while it plays, by a stream of its own on each channel. A short mono
// sound stays in one channel and is spread over the output's as it plays. Other files (WAV, FLAC)
// are decoded whole when loaded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ChannelSource.h"
#include "platform/OggStream.h"
#include "platform/Platform.h"
#include "platform/SoundDecoder.h"

struct Mix_Chunk;

namespace kestrava::platform {

// OGG Vorbis sounds longer than this are streamed instead of decoded whole.
inline constexpr double kStreamSoundsLongerThan = 10.0;  // seconds

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  bool LoadSound(int id, std::string_view path);
  // Reads the headers of these files now, for their loading to take if they are OGG files. It may run on another
  // thread than the rest while nothing else touches this object's sounds, and must return before
  // they are loaded.
  void ProbeAhead(std::span<const std::string> paths);
  // Loading is over: headers read ahead and not taken are dropped.
  void ForgetProbes() { probed_.clear(); }
  bool IsSound(int id) const { return sounds_.contains(id); }
  // Whether the sound plays as a stream (it was long enough).
  bool IsStreamed(int id) const;
  ChannelHandle PlaySound(int id, int flags);
  ChannelStatus GetChannelStatus(ChannelHandle channel);
  void SetChannelPan(ChannelHandle channel, int pan);
  void SetChannelVolume(ChannelHandle channel, int volume);
  void StopChannel(ChannelHandle channel);
  void FreeSound(int id);
  void FreeAllSounds();
  // While held, sounds loaded are decoded when first played rather than on the decoding thread.
  void HoldDecoding() { decoder_.Hold(); }
  void ReleaseDecoding() { decoder_.Release(); }
  // True when decoding was held already.
  bool HoldDecodingAndWait() { return decoder_.HoldAndWait(); }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;                                    // decoded whole
    std::vector<std::uint8_t> samples;                             // the chunk's samples when the decoder made them
    std::shared_ptr<SoundDecoder::Job> decoding;                   // until the chunk (or the mono samples) is made
    bool mono = false;                                             // decoded whole into one channel:
    std::shared_ptr<const std::vector<std::uint8_t>> monoSamples;  // these, shared with its plays
    std::string streamedFile;                                      // or streamed from this file
  };
  struct MixerChannel {
    ChannelHandle handle = 0;  // of its last play
    int sound = 0;
    std::unique_ptr<ChannelSource> source;  // while a streamed or mono sound plays on it
  };

  static void FillFromSource(int channel, void* samples, int length, void* source);
  // The chunk of a sound decoded whole, waiting for the decoder when needed; nullptr when the file
  // turned out undecodable.
  Mix_Chunk* ReadyChunk(Sound& sound);
  // The same for a mono sound's samples.
  std::shared_ptr<const std::vector<std::uint8_t>> ReadyMonoSamples(Sound& sound);
  int StartChunk(Mix_Chunk* chunk, int loops);
  // Start a source on a free channel; -1 when none can be had.
  int StartSource(std::unique_ptr<ChannelSource> source);
  int StartMono(std::shared_ptr<const std::vector<std::uint8_t>> samples, bool loop);
  // Plays the channel's source; -1 when the mixer refuses.
  int PlaySource(int channel);
  int FreeMixerChannel();
  // Halts channels whose source has ended, so that they count as stopped and free.
  void HaltEndedSources();
  int MixerChannelOf(ChannelHandle channel) const;

  // The headers of an OGG file: those read ahead, or else read now; nullopt when it is no OGG
  // Vorbis file or can't be read.
  std::optional<OggInfo> Probe(std::string_view path);

  bool open_ = false;
  SampleFormat format_;
  std::map<std::string, std::optional<OggInfo>, std::less<>> probed_;  // by path
  std::map<int, Sound> sounds_;
  std::vector<MixerChannel> channels_;  // by mixer channel
  ChannelHandle nextChannel_ = 1;
  Mix_Chunk* silence_ = nullptr;  // looped under every source; the source writes over it
  SoundDecoder decoder_;
};

}  // namespace kestrava::platform
