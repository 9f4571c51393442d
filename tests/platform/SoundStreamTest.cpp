// OGG sounds checked at load and decoded later: the game's own music and effects, and copies of
// them damaged where only playing finds it.
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ChannelSource.h"
#include "platform/Files.h"
#include "platform/OggStream.h"
#include "platform/SdlPlatform.h"
#include "platform/SoundDecoder.h"

namespace kestrava::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kMusic = "music/Menu.ogg";
constexpr const char* kEffect = "sfx/Weapon_1.ogg";

// Per process: several builds may run these tests at once.
std::string ScratchPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("kestrava-sound-test-" + std::to_string(getpid()) + "-" + name))
      .string();
}

std::string Write(const std::string& name, const Bytes& bytes) {
  const std::string path = ScratchPath(name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  return path;
}

// Start of every OGG page, in order.
std::vector<std::size_t> PageStarts(const Bytes& bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at + 27 <= bytes.size();) {
    if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) break;
    starts.push_back(at);
    const std::size_t segments = bytes[at + 26];
    std::size_t size = 27 + segments;
    for (std::size_t k = 0; k < segments && at + 27 + k < bytes.size(); ++k) size += bytes[at + 27 + k];
    at += size;
  }
  return starts;
}

std::int64_t Granule(const Bytes& bytes, std::size_t page) {
  std::int64_t granule = 0;
  std::memcpy(&granule, bytes.data() + page + 6, 8);
  return granule;
}

// The file with its headers, its first `keptAudioPages` pages of sound and its last page intact,
// and everything between overwritten: its format reads fine, and what remains of its sound ends
// where the damage begins.
Bytes DamagedAfterTheStart(const Bytes& original, std::size_t keptAudioPages) {
  const std::vector<std::size_t> pages = PageStarts(original);
  std::size_t page = 0;
  while (page < pages.size() && Granule(original, pages[page]) == 0) ++page;
  page = std::min(page + keptAudioPages, pages.size() - 1);
  Bytes damaged = original;
  for (std::size_t at = pages[page]; at < pages.back(); ++at) damaged[at] = static_cast<std::uint8_t>(at * 131 + 7);
  return damaged;
}

// Fills until the stream ends; the number of Fill calls it took, or -1 when it did not end.
int FillsUntilEnded(OggStream& stream, int limit) {
  std::vector<std::uint8_t> buffer(16384);
  for (int calls = 1; calls <= limit; ++calls) {
    stream.Fill(buffer.data(), static_cast<int>(buffer.size()));
    if (stream.Ended()) return calls;
  }
  return -1;
}

TEST(SoundStream, HeadersTellLengthAndFormat) {
  const auto music = ProbeOgg(kMusic);
  ASSERT_TRUE(music);
  EXPECT_EQ(music->rate, 44100);
  EXPECT_GT(music->Seconds(), kStreamSoundsLongerThan);
  const auto effect = ProbeOgg(kEffect);
  ASSERT_TRUE(effect);
  EXPECT_LT(effect->Seconds(), kStreamSoundsLongerThan);

  const SampleFormat format;
  const auto samples = DecodeOgg(kEffect, format);
  ASSERT_TRUE(samples);
  EXPECT_NEAR(static_cast<double>(samples->size()) / 4, static_cast<double>(effect->frames), 64);
}

TEST(SoundStream, FilesWithoutReadableHeadersAreRefusedWhenLoaded) {
  Bytes music = ReadWholeFile(kMusic).value();
  const std::vector<std::size_t> pages = PageStarts(music);
  ASSERT_GT(pages.size(), 3u);
  Bytes broken = music;
  broken[pages[1] + 40] ^= 0xFF;  // inside the comment or setup header
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty.ogg", {}},
      {"twelve.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}},
      {"header.ogg", broken},
      {"text.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'}},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string path = Write(name, bytes);
    EXPECT_FALSE(ProbeOgg(path)) << name;
    EXPECT_EQ(OggStream::Open(path, SampleFormat{}, false), nullptr) << name;
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(ProbeOgg("music/does-not-exist.ogg"));
  EXPECT_FALSE(ProbeOgg("music"));  // a folder
}

// Damage that only playing finds ends the sound early. A looping sound plays what is intact over
// and over; with nothing intact it ends too, instead of keeping the mixer busy.
TEST(SoundStream, DamageFoundWhilePlayingEndsTheSound) {
  const Bytes music = ReadWholeFile(kMusic).value();
  const std::string path = Write("damaged.ogg", DamagedAfterTheStart(music, 2));
  const std::string silent = Write("silent.ogg", DamagedAfterTheStart(music, 0));
  ASSERT_TRUE(ProbeOgg(path)) << "the headers are intact";
  auto once = OggStream::Open(path, SampleFormat{}, false);
  ASSERT_NE(once, nullptr);
  EXPECT_GT(FillsUntilEnded(*once, 200), 0);
  auto looped = OggStream::Open(path, SampleFormat{}, true);
  ASSERT_NE(looped, nullptr);
  EXPECT_EQ(FillsUntilEnded(*looped, 200), -1);
  auto nothing = OggStream::Open(silent, SampleFormat{}, true);
  ASSERT_NE(nothing, nullptr);
  EXPECT_GT(FillsUntilEnded(*nothing, 200), 0);

  const std::string truncated = Write("truncated.ogg", Bytes(music.begin(), music.begin() + music.size() / 2));
  auto cut = OggStream::Open(truncated, SampleFormat{}, false);
  ASSERT_NE(cut, nullptr);
  EXPECT_GT(FillsUntilEnded(*cut, 20000), 0);
  for (const std::string& file : {path, silent, truncated}) std::filesystem::remove(file);
}

// Bytes flipped anywhere: reading and decoding fail or succeed, and never crash or hang.
TEST(SoundStream, RandomDamageNeverCrashes) {
  const Bytes effect = ReadWholeFile(kEffect).value();
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    Bytes damaged = effect;
    for (int flip = 0; flip < 1 + round; ++flip)
      damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(random());
    const std::string path = Write("random.ogg", damaged);
    ProbeOgg(path);
    DecodeOgg(path, SampleFormat{});
    if (auto stream = OggStream::Open(path, SampleFormat{}, false)) {
      EXPECT_GT(FillsUntilEnded(*stream, 2000), 0);
    }
    std::filesystem::remove(path);
  }
}

// A held decoder only queues: the file taken first is decoded by its taker, once; the thread
// decodes the rest after the release. Both give what decoding the file directly gives.
TEST(SoundDecoder, WhileHeldTheTakerDecodesAndTheThreadStartsOnRelease) {
  const SampleFormat format;
  const auto direct = DecodeOgg(kEffect, format);
  ASSERT_TRUE(direct);
  SoundDecoder decoder;
  decoder.Hold();
  const auto first = decoder.Decode(kEffect, format);
  const auto second = decoder.Decode(kEffect, format);
  EXPECT_EQ(decoder.Take(*first), direct);
  EXPECT_FALSE(second->done) << "nothing is decoded while held";
  decoder.Release();
  EXPECT_EQ(decoder.Take(*second), direct);
  EXPECT_FALSE(first->samples) << "the thread did not decode the taken file again";
  EXPECT_EQ(decoder.Take(*first), std::nullopt) << "taken once only";
}

// Holding and waiting leaves no file half decoded: whatever the thread had begun is done, the rest
// waits for the release (a message box forks with no decoding under way).
TEST(SoundDecoder, HoldingAndWaitingLetsTheFileAtHandFinishAndQueuesTheRest) {
  const SampleFormat format;
  SoundDecoder decoder;
  const auto first = decoder.Decode(kEffect, format);
  const auto second = decoder.Decode(kEffect, format);
  EXPECT_FALSE(decoder.HoldAndWait()) << "it was not held before";
  decoder.Release();
  EXPECT_TRUE(decoder.Take(*first));
  EXPECT_TRUE(decoder.Take(*second));
  decoder.Hold();
  EXPECT_TRUE(decoder.HoldAndWait()) << "held already";
}

ChannelStatus StatusAfterPlaying(SdlPlatform& platform, ChannelHandle channel, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  ChannelStatus status = platform.GetChannelStatus(channel);
  while (status == ChannelStatus::Playing && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    status = platform.GetChannelStatus(channel);
  }
  return status;
}

// The mixer runs under SDL's dummy driver in real time: the damaged music is skipped within the
// first mixing rounds, silently, and its channel is free again.
TEST(SoundStream, MusicDamagedWhereOnlyPlayingFindsItIsSkippedSilently) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.InitSound());
  // A little over half a second of sound, then damage, then the last page: its length still reads
  // as the whole piece's.
  const std::string path = Write("damaged-music.ogg", DamagedAfterTheStart(ReadWholeFile(kMusic).value(), 2));
  ASSERT_TRUE(platform.LoadSound(3, path, 0));
  EXPECT_TRUE(platform.IsStreamedSound(3));
  const ChannelHandle channel = platform.PlaySound(3, 2);
  ASSERT_NE(channel, 0);
  EXPECT_EQ(StatusAfterPlaying(platform, channel, 5), ChannelStatus::Stopped);
  EXPECT_NE(platform.PlaySound(3, 2), 0) << "it may be played again";

  // An effect whose samples are damaged: decoded in the background, it plays what survived or
  // nothing at all.
  Bytes effect = ReadWholeFile(kEffect).value();
  const std::string effectPath = Write("damaged-effect.ogg", DamagedAfterTheStart(effect, 0));
  ASSERT_TRUE(platform.LoadSound(5, effectPath, 0));
  EXPECT_FALSE(platform.IsStreamedSound(5));
  const ChannelHandle played = platform.PlaySound(5, 2);
  if (played != 0) {
    EXPECT_NE(StatusAfterPlaying(platform, played, 5), ChannelStatus::Playing);
  }
  platform.ReleaseAll();
  std::filesystem::remove(path);
  std::filesystem::remove(effectPath);
}

// Headers read ahead on another thread are what loading then takes: the music still streams and
// the effect is decoded whole. A file removed since, or one without readable headers, is refused
// all the same.
TEST(SoundStream, HeadersReadAheadOnAnotherThreadServeTheLoading) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.InitSound());
  const std::string gone = Write("gone.ogg", ReadWholeFile(kEffect).value());
  const std::string broken = Write("broken-ahead.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0});
  const std::vector<std::string_view> files = {kMusic, kEffect, gone, broken};
  std::thread([&] { platform.PrepareSounds(files); }).join();
  std::filesystem::remove(gone);
  ASSERT_TRUE(platform.LoadSound(3, kMusic, 0));
  EXPECT_TRUE(platform.IsStreamedSound(3));
  ASSERT_TRUE(platform.LoadSound(5, kEffect, 0));
  EXPECT_FALSE(platform.IsStreamedSound(5));
  EXPECT_FALSE(platform.LoadSound(6, gone, 0));
  EXPECT_FALSE(platform.LoadSound(7, broken, 0));
  platform.ReleaseAll();
  std::filesystem::remove(broken);
}

TEST(SoundStream, MusicStreamsOnAChannelPerPlayAndStopsWhenFreed) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.InitSound());
  ASSERT_TRUE(platform.LoadSound(3, kMusic, 0));
  ASSERT_TRUE(platform.IsStreamedSound(3));
  const ChannelHandle first = platform.PlaySound(3, 2);
  const ChannelHandle second = platform.PlaySound(3, 2);  // menu and mission music may overlap
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(platform.GetChannelStatus(first), ChannelStatus::Playing);
  platform.StopChannel(first);
  EXPECT_EQ(platform.GetChannelStatus(first), ChannelStatus::Stopped);
  EXPECT_EQ(platform.GetChannelStatus(second), ChannelStatus::Playing);
  platform.FreeSound(3);
  EXPECT_EQ(platform.GetChannelStatus(second), ChannelStatus::Stopped);
  EXPECT_FALSE(platform.IsSound(3));
}

// The game's effects are mono: kept in one channel, an effect plays as its decoding into the
// stereo output sounds (SDL's conversion goes through floats, a sample may differ by one step),
// then falls silent and ends, or starts again when looped; a source can be started afresh.
TEST(SoundStream, AMonoEffectPlaysOnBothChannelsAsItsStereoDecoding) {
  const SampleFormat stereo{AUDIO_S16SYS, 2, 44100}, mono{AUDIO_S16SYS, 1, 44100};
  const std::optional<Bytes> expected = DecodeOgg(kEffect, stereo);
  std::optional<Bytes> single = DecodeOgg(kEffect, mono);
  ASSERT_TRUE(expected && single);
  ASSERT_EQ(single->size() * 2, expected->size());
  auto samples = std::make_shared<const Bytes>(std::move(*single));
  MonoSource source(samples, stereo, false);
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looped, started again" : "once");
    if (loop) source.Restart(samples, true);
    Bytes played(expected->size() + 4096);
    int sound = 0;
    for (std::size_t at = 0; at < played.size(); at += 1024) {
      sound += source.Fill(played.data() + at, static_cast<int>(std::min<std::size_t>(1024, played.size() - at)));
    }
    EXPECT_EQ(source.Ended(), !loop);
    EXPECT_EQ(static_cast<std::size_t>(sound), loop ? played.size() : expected->size());
    int largest = 0;
    for (std::size_t at = 0; at + 1 < expected->size(); at += 2) {
      std::int16_t a = 0, b = 0;
      std::memcpy(&a, expected->data() + at, 2);
      std::memcpy(&b, played.data() + at, 2);
      largest = std::max(largest, std::abs(a - b));
    }
    EXPECT_LE(largest, 1);
    const Bytes tail(played.begin() + static_cast<std::ptrdiff_t>(expected->size()), played.end());
    const Bytes start(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(tail.size()));
    EXPECT_EQ(tail, loop ? start : Bytes(tail.size(), 0));
  }
}

}  // namespace
}  // namespace kestrava::platform
