// Feeds arbitrary bytes to the campaign reader. Whatever it reads, every value is in its range (the
// unspent skill points within the earned ones), a text it can't read yields the default campaign,
// and the campaign written from it reads back equal, clean, and is written again the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "KeptFilesFuzz.h"
#include "game/Campaign.h"

using namespace kestrava;

namespace {

template <typename Values>
bool Flags(const Values& values) {
  for (int value : values) {
    if (!fuzz::InRange(value, 0, 1)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const game::CampaignReading reading = game::ParseCampaign(input);
  const game::Campaign& c = reading.campaign;
  fuzz::Expect(Flags(c.completed), "a mission's completion out of range", input);
  fuzz::Expect(fuzz::InRange(c.mission, 0, game::kMissionCount - 1), "mission reached out of range", input);
  fuzz::Expect(fuzz::InRange(c.earnedSkillPoints, 0, game::kMaxKeptSkillPoints), "earned points out of range", input);
  fuzz::Expect(fuzz::InRange(c.skillPoints, 0, c.earnedSkillPoints), "unspent points out of range", input);
  fuzz::Expect(Flags(c.ownedSkills), "an owned skill out of range", input);
  fuzz::Expect(fuzz::InRange(c.difficulty, 0, 2), "difficulty out of range", input);
  fuzz::Expect(reading.readable || c == game::Campaign{}, "an unreadable text yielded values", input);
  fuzz::Expect(reading.readable || !reading.problems.empty(), "an unreadable text without a problem", input);

  const std::string written = game::FormatCampaign(c);
  const game::CampaignReading again = game::ParseCampaign(written);
  fuzz::Expect(again.readable, "written campaign not readable", written);
  fuzz::Expect(again.problems.empty(), "written campaign read back with problems", written);
  fuzz::Expect(again.campaign == c, "written campaign read back different", written);
  fuzz::Expect(game::FormatCampaign(again.campaign) == written, "campaign written twice differ", written);
  return 0;
}
