// Named millisecond timers. Callers use one pattern: if not TimerExists(id) then AddTimer(now, d, id);
// if TimerExpired(id, now) then RemoveTimer(id) and act.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrava::game {

// Fixed ids; every other timer is created with id -1 and gets a generated one.
inline constexpr int kRegenerationTimer = 4;
inline constexpr int kTintPauseTimer = 7;
inline constexpr int kTintPulseTimer = 8;
inline constexpr int kFootstepTimer = 9;

struct Timer {
  std::uint32_t start;  // elapsed milliseconds
  std::uint32_t unused;
  int id;
  int duration;  // ms
};

class TimerList {
 public:
  // Appends a timer; id -1 asks for a generated id (65536 or more, unique among live timers).
  // Other timers with the same id are not looked at. Returns the id.
  int AddTimer(std::uint32_t start, int duration, int id);
  // True at the first timer with the id for which now - start >= duration (32-bit signed difference).
  bool TimerExpired(int id, std::uint32_t now) const;
  // Deletes the first timer with the id; false when there is none.
  bool RemoveTimer(int id);
  bool TimerExists(int id) const;
  void Clear() { timers_.clear(); }
  const std::vector<Timer>& Timers() const { return timers_; }

 private:
  bool IdInUse(int id) const;

  static constexpr int kFirstGeneratedId = 65536;

  std::vector<Timer> timers_;
  int highestId_ = 0;  // the highest id ever added
};

}  // namespace kestrava::game
