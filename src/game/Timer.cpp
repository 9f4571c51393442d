/*
 * Keeps timers in a vector searched linearly by id: AddTimer appends and can generate an id above
 * every id seen, TimerExpired measures elapsed time, and RemoveTimer and TimerExists act on the
 * first match.
 */
#include "game/Timer.h"

#include <algorithm>
#include <limits>

namespace kestrava::game {

int TimerList::AddTimer(std::uint32_t start, int duration, int id) {
  if (id == -1) {
    // Above every id ever used, so unique among the live timers without a search.
    if (highestId_ < std::numeric_limits<int>::max()) {
      id = std::max(kFirstGeneratedId, highestId_ + 1);
    } else {
      // Once the highest id reaches the int maximum, a search upward from 65536 finds an id no
      // live timer holds.
      id = kFirstGeneratedId;
      while (IdInUse(id)) ++id;
    }
  }
  highestId_ = std::max(highestId_, id);
  timers_.push_back({start, 0, id, duration});
  return id;
}

bool TimerList::TimerExpired(int id, std::uint32_t now) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    // The unsigned difference read as signed survives the clock's wrap: start 4294967290 and now
    // 10 give 16.
    return timer.id == id && static_cast<std::int32_t>(now - timer.start) >= timer.duration;
  });
}

bool TimerList::RemoveTimer(int id) {
  auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) { return timer.id == id; });
  if (found == timers_.end()) return false;
  timers_.erase(found);
  return true;
}

bool TimerList::TimerExists(int id) const { return IdInUse(id); }

bool TimerList::IdInUse(int id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) { return timer.id == id; });
}

}  // namespace kestrava::game
