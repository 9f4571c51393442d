/*
 * Tests a sound catalogue against a headless platform that records every sound call and keeps each
 * channel's pan, volume and status. Each test starts from the fixture: three files are registered,
 * sound is switched on and the master volume is 30. Tests load sounds by id, play, stop or adjust
 * them, and then check two things: the catalogue's entries and per-entry channel lists, and the
 * calls and channel state the platform recorded.
 */
#include "sound/SoundCatalogue.h"

#include <gtest/gtest.h>

#include "platform/HeadlessPlatform.h"

namespace kestrava::sound {
namespace {

using platform::ChannelStatus;
using platform::HeadlessPlatform;
using Call = HeadlessPlatform::SoundCall;

// Six bytes that begin with the Ogg page signature; the tests expect such a file to load, while
// the four-byte file below is reported undecodable.
std::vector<std::uint8_t> OggBytes() { return {'O', 'g', 'g', 'S', 0, 0}; }

class SoundCatalogueTest : public ::testing::Test {
 protected:
  SoundCatalogueTest() {
    platform.AddFile("sfx/shot.ogg", OggBytes());
    platform.AddFile("sfx/other.ogg", OggBytes());
    platform.AddFile("sfx/broken.ogg", {'n', 'o', 'p', 'e'});
    // Sound is switched on with 1; a later test shows that 0 switches it off and 5 is ignored.
    catalogue.SetSoundEnabled(1);
    catalogue.SetMasterVolume(30);
  }

  // Keeps the platform's recorded calls of one kind in recorded order; ClearRecords empties that
  // record, so later counts start from zero.
  std::vector<Call> CallsOf(Call::Kind kind) const {
    std::vector<Call> calls;
    for (const Call& call : platform.SoundCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }

  HeadlessPlatform platform;
  // Declared after platform so that the platform is already constructed when the catalogue is
  // built from it.
  SoundCatalogue catalogue{platform};
};

TEST_F(SoundCatalogueTest, LoadResultsNameEachOutcome) {
  struct Case {
    const char* file;
    int expected;
  };
  const Case cases[] = {
      {"sfx/shot.ogg", kSoundLoaded},   {"sfx/missing.ogg", kSoundFileMissing}, {"sfx/broken.ogg", kSoundUndecodable},
      {"sfx/SHOT.OGG", kSoundRejected},  // the extension is matched in exact case
      {"sfx/shot.wav", kSoundRejected},
  };
  // Every case reuses id 7, so only the outcome code tells the cases apart; the entry count below
  // shows which outcomes append an entry.
  for (const Case& c : cases) EXPECT_EQ(catalogue.LoadSound(7, c.file, 0, 100, 0, 2), c.expected) << c.file;
  // The missing file left no entry; the undecodable one did.
  ASSERT_EQ(catalogue.Entries().size(), 2u);
  EXPECT_EQ(catalogue.Entries()[1].file, "sfx/broken.ogg");
}

TEST_F(SoundCatalogueTest, DisabledSoundsLoadAndPlayNothing) {
  EXPECT_EQ(catalogue.LoadSound(1, "sfx/shot.ogg", 0, 100, 0, 2), kSoundLoaded);
  catalogue.SetSoundEnabled(0);
  EXPECT_EQ(catalogue.LoadSound(2, "sfx/shot.ogg", 0, 100, 0, 2), kSoundRejected);
  EXPECT_FALSE(catalogue.PlaySound(1).has_value());
  catalogue.SetSoundEnabled(5);  // not a switch value: ignored
  EXPECT_FALSE(catalogue.Enabled());
  EXPECT_TRUE(CallsOf(Call::Play).empty());
}

TEST_F(SoundCatalogueTest, UndecodableSoundNeverPlays) {
  EXPECT_EQ(catalogue.LoadSound(9, "sfx/broken.ogg", 0, 100, 0, 2), kSoundUndecodable);
  EXPECT_FALSE(catalogue.PlaySound(9).has_value());
  EXPECT_FALSE(catalogue.PlaySound(123).has_value());  // never loaded
}

// kPlayMultiChannel, given at load, is what each Play call is later expected to record, and the
// load's pan of -100 is expected on every new channel.
TEST_F(SoundCatalogueTest, PlayingTwiceStartsTwoChannelsAndAStoppedOneIsReused) {
  catalogue.LoadSound(5, "sfx/shot.ogg", -100, 100, 0, kPlayMultiChannel);
  auto first = catalogue.PlaySound(5);
  auto second = catalogue.PlaySound(5);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(catalogue.Entries()[0].channels.size(), 2u);

  platform.FinishAllChannels();
  // The list stays [first, third]: the finished first channel keeps its slot until
  // CleanupChannels, and only the last (current) slot is overwritten.
  auto third = catalogue.PlaySound(5);  // before CleanupChannels: the current slot is reused
  ASSERT_TRUE(third);
  const SoundEntry& entry = catalogue.Entries()[0];
  ASSERT_EQ(entry.channels.size(), 2u);
  EXPECT_EQ(entry.channels[0], *first);
  EXPECT_EQ(entry.channels[1], *third);

  for (const Call& call : CallsOf(Call::Play)) EXPECT_EQ(call.value, kPlayMultiChannel);
  EXPECT_EQ(platform.ChannelPan(*third), -100);
}

// After the first channel finishes, cleanup leaves [second], and second becomes the current slot.
TEST_F(SoundCatalogueTest, CleanupDropsFinishedChannelsOnly) {
  catalogue.LoadSound(5, "sfx/shot.ogg", 0, 100, 0, 2);
  auto first = catalogue.PlaySound(5);
  auto second = catalogue.PlaySound(5);
  platform.FinishChannel(*first);
  catalogue.CleanupChannels();
  ASSERT_EQ(catalogue.Entries()[0].channels.size(), 1u);
  EXPECT_EQ(catalogue.Entries()[0].channels[0], *second);
  // The survivor is still playing, so the next play opens another channel.
  catalogue.PlaySound(5);
  EXPECT_EQ(catalogue.Entries()[0].channels.size(), 2u);
}

// Three plays give [first, second, third]; dropping third makes second the last element, and
// per-channel setters act only on that element.
TEST_F(SoundCatalogueTest, WhenTheLastStartedChannelIsDroppedTheLastSurvivorBecomesCurrent) {
  catalogue.LoadSound(5, "sfx/shot.ogg", 0, 100, 0, 2);
  auto first = catalogue.PlaySound(5);
  auto second = catalogue.PlaySound(5);
  auto third = catalogue.PlaySound(5);
  platform.FinishChannel(*third);
  catalogue.CleanupChannels();
  ASSERT_EQ(catalogue.Entries()[0].channels.size(), 2u);
  catalogue.SetSoundPan(5, 40);  // acts on the current channel only
  EXPECT_EQ(platform.ChannelPan(*second), 40);
  EXPECT_EQ(platform.ChannelPan(*first), 0);

  platform.FinishChannel(*second);
  auto reused = catalogue.PlaySound(5);  // the current slot has stopped: no new element
  EXPECT_EQ(catalogue.Entries()[0].channels.size(), 2u);
  EXPECT_EQ(catalogue.Entries()[0].channels[1], *reused);

  platform.FinishAllChannels();
  catalogue.CleanupChannels();
  EXPECT_TRUE(catalogue.Entries()[0].channels.empty());
  // With an empty channel list there is nothing to change, and the next play appends a single
  // channel again.
  catalogue.SetSoundVolume(5, 20);  // no channel left to act on
  EXPECT_TRUE(catalogue.PlaySound(5).has_value());
  EXPECT_EQ(catalogue.Entries()[0].channels.size(), 1u);
}

TEST_F(SoundCatalogueTest, MasterVolumeScalesOnlyLouderSounds) {
  struct Case {
    int volume, played;
  };
  // Master 30: 0..30 pass unchanged, 31..100 scale to 9..30 (halves to even).
  const Case cases[] = {{0, 0}, {30, 30}, {31, 9}, {40, 12}, {50, 15}, {100, 30}, {85, 26}, {95, 28}};
  // A volume above the master plays at volume × master / 100, with halves rounded to even: 40
  // gives 12, 85 gives 25.5 and plays at 26, 95 gives 28.5 and plays at 28.
  for (const Case& c : cases) EXPECT_EQ(catalogue.ScaledVolume(c.volume), c.played) << c.volume;

  catalogue.LoadSound(4, "sfx/shot.ogg", 0, 40, 0, 2);
  auto channel = catalogue.PlaySound(4);
  EXPECT_EQ(platform.ChannelVolume(*channel), 12);
}

// Pan 101, volume -1 and master 0 each fall outside the accepted range, so the stored values keep
// their load-time settings and the fixture's 30.
TEST_F(SoundCatalogueTest, OutOfRangeSettingsAreIgnored) {
  catalogue.LoadSound(5, "sfx/shot.ogg", 20, 100, 0, 2);
  catalogue.SetSoundPan(5, 101);
  catalogue.SetSoundVolume(5, -1);
  catalogue.SetMasterVolume(0);
  EXPECT_EQ(catalogue.Entries()[0].pan, 20);
  EXPECT_EQ(catalogue.Entries()[0].volume, 100);
  EXPECT_EQ(catalogue.MasterVolume(), 30);

  auto channel = catalogue.PlaySound(5);
  catalogue.SetSoundPan(5, -60);
  catalogue.SetSoundVolume(5, 20);
  // A set on a playing sound goes straight to its current channel; 20 is not above the master, so
  // it arrives unscaled.
  EXPECT_EQ(platform.ChannelPan(*channel), -60);
  EXPECT_EQ(platform.ChannelVolume(*channel), 20);
}

// Loading the same id twice appends a second entry; FindSoundEntry returns the first matching
// index, or -1 for an id with no entry.
TEST_F(SoundCatalogueTest, RepeatedLoadAppendsAndLookupsFindTheFirst) {
  catalogue.LoadSound(32, "sfx/shot.ogg", 0, 100, 0, 2);
  catalogue.LoadSound(32, "sfx/other.ogg", 50, 60, 0, 2);
  ASSERT_EQ(catalogue.Entries().size(), 2u);
  EXPECT_EQ(catalogue.FindSoundEntry(32), 0);
  EXPECT_EQ(catalogue.FindSoundEntry(33), -1);
  // The platform holds the second file under the id; the first entry's settings play it.
  auto channel = catalogue.PlaySound(32);
  EXPECT_EQ(platform.ChannelPan(*channel), 0);
  // The first entry's volume of 100 scales to 30 at master 30, and its pan of 0 is used instead of
  // the second entry's 50.
  EXPECT_EQ(platform.ChannelVolume(*channel), 30);
  EXPECT_EQ(CallsOf(Call::Load).back().path, "sfx/other.ogg");
}

// Without a channel argument StopSound stops the first channel in the list; with one, it stops
// only that channel.
TEST_F(SoundCatalogueTest, StopSoundStopsTheFirstOrTheNamedChannel) {
  catalogue.LoadSound(4, "sfx/shot.ogg", 0, 40, 0, 2);
  auto first = catalogue.PlaySound(4);
  auto second = catalogue.PlaySound(4);
  catalogue.StopSound(4);
  EXPECT_EQ(platform.GetChannelStatus(*first), ChannelStatus::Stopped);
  EXPECT_EQ(platform.GetChannelStatus(*second), ChannelStatus::Playing);
  catalogue.StopSound(4, *second);
  EXPECT_EQ(platform.GetChannelStatus(*second), ChannelStatus::Stopped);

  platform.ClearRecords();
  catalogue.StopSound(99);        // unknown sound
  catalogue.StopSound(4, 12345);  // not a channel of this sound
  // Neither an unknown id nor a channel outside the sound's list produces a Stop call.
  EXPECT_TRUE(CallsOf(Call::Stop).empty());
}

// The test expects SoundPlaying to stay true while any of the sound's channels is unfinished, and
// false for an id that was never loaded.
TEST_F(SoundCatalogueTest, SoundPlayingWhileAnyChannelPlaysOrPauses) {
  EXPECT_FALSE(catalogue.SoundPlaying(3)) << "unknown sound";
  catalogue.LoadSound(3, "sfx/shot.ogg", 0, 100, 0, 2);
  EXPECT_FALSE(catalogue.SoundPlaying(3));
  const auto first = catalogue.PlaySound(3);
  const auto second = catalogue.PlaySound(3);
  ASSERT_TRUE(first && second);
  platform.FinishChannel(*first);
  EXPECT_TRUE(catalogue.SoundPlaying(3));
  platform.FinishChannel(*second);
  EXPECT_FALSE(catalogue.SoundPlaying(3));
}

// Group volume multiplies the master-scaled volume: music at 40 plays at 12, and 50 % of 12 gives
// 6. Effects at 0 % silence the playing shot, and a later play of the shot also starts at 0.
TEST_F(SoundCatalogueTest, GroupVolumeScalesItsPlayingChannelsAtOnceAndLaterPlays) {
  catalogue.LoadSound(4, "sfx/other.ogg", 0, 40, 0, kPlayMultiChannel);  // music: 40 plays at 12
  catalogue.LoadSound(5, "sfx/shot.ogg", 0, 100, 0, kPlayMultiChannel);  // an effect: 100 plays at 30
  catalogue.SetSoundGroup(4, SoundGroup::Music);
  const auto music = catalogue.PlaySound(4);
  const auto shot = catalogue.PlaySound(5);
  ASSERT_TRUE(music && shot);
  EXPECT_EQ(platform.ChannelVolume(*music), 12) << "100 % changes nothing";

  catalogue.SetGroupVolume(SoundGroup::Music, 50);
  EXPECT_EQ(platform.ChannelVolume(*music), 6) << "the playing music follows at once";
  EXPECT_EQ(platform.ChannelVolume(*shot), 30) << "the effects keep theirs";
  catalogue.SetGroupVolume(SoundGroup::Effects, 0);
  EXPECT_EQ(platform.ChannelVolume(*shot), 0);
  const auto later = catalogue.PlaySound(5);
  ASSERT_TRUE(later);
  EXPECT_EQ(platform.ChannelVolume(*later), 0) << "a new play takes the group's volume";

  platform.FinishChannel(*music);
  const std::size_t calls = platform.SoundCalls().size();
  catalogue.SetGroupVolume(SoundGroup::Music, 75);
  // Setting a group volume sends no call for a channel that has finished, so the recorded call
  // count stays unchanged.
  EXPECT_EQ(platform.SoundCalls().size(), calls) << "a finished channel is left alone";
  catalogue.SetGroupVolume(SoundGroup::Music, 101);
  EXPECT_EQ(catalogue.GroupVolume(SoundGroup::Music), 75) << "out of range: ignored";
}

}  // namespace
}  // namespace kestrava::sound
