// Decodes short OGG Vorbis files whole, on a thread of its own and in the order asked, so that
// loading a sound costs only the check of its headers. Whoever plays a sound first waits for its
// samples when the thread has not finished them yet. While the decoder is held, files are only
// queued (a sound played meanwhile is decoded by whoever plays it), so that the thread takes no
// processor time from more urgent work.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/OggStream.h"

namespace kestrava::platform {

class SoundDecoder {
 public:
  struct Job {
    std::string path;
    SampleFormat format;
    bool done = false;
    std::optional<std::vector<std::uint8_t>> samples;  // nullopt: the file could not be decoded
  };

  SoundDecoder() = default;
  ~SoundDecoder() { Stop(); }
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  // Queues the file; the thread starts with the first one unless the decoder is held.
  std::shared_ptr<Job> Decode(std::string path, const SampleFormat& format);
  void Hold();
  // Holds the decoder and waits until no file is being decoded; true when it was held already.
  bool HoldAndWait();
  // Starts the thread on what was queued while held.
  void Release();
  // Waits until the job is done and hands over its samples (a second call gets nullopt).
  std::optional<std::vector<std::uint8_t>> Take(Job& job);
  // Finishes the file at hand and drops the queue; a job waited for later counts as failed.
  void Stop();

 private:
  void Work();
  // With the lock held.
  void StartThread();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  bool held_ = false;
  bool decoding_ = false;  // the thread is decoding a file, without the lock
  std::thread thread_;
};

}  // namespace kestrava::platform
