// Decoding pictures ahead of their loading, on worker threads: the program names the bytes it
// will load (in its loading order), the workers decode them meanwhile, and loading the same bytes
// later takes the finished image (or waits for it, or decodes it on the spot when no worker has
// reached it yet; a caller that would wait decodes the next pictures meanwhile). Registries stay on
// the caller's thread and in the caller's order; only the decoding moves.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ImageDecode.h"

namespace kestrava::platform {

class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  ~ImagePrefetch() { Stop(); }
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts decoding the pictures on `workers` threads, first to last. The bytes must stay valid
  // until they are taken or Stop returns. Pictures already waiting are kept.
  void Start(std::span<const std::span<const std::uint8_t>> pictures, int workers);
  // The decoded picture of these bytes (or of equal bytes elsewhere, such as a file read again)
  // when they were named to Start (nullopt inside when they can't be decoded); no value when they
  // were not named or were taken before. While a worker finishes it, the caller decodes pictures
  // named after it. Memory that ran out while a worker decoded it runs out here (std::bad_alloc),
  // as it would have had the caller decoded it.
  std::optional<std::optional<RgbaImage>> Take(const std::uint8_t* data, std::size_t size);
  // What loading wants: the picture taken, or else decoded here.
  std::optional<RgbaImage> TakeOrDecode(const std::uint8_t* data, std::size_t size);
  // Lets the workers finish the picture at hand, joins them and drops what was not taken.
  void Stop();

 private:
  enum class State { Waiting, Decoding, Done, Taken };
  struct Job {
    std::span<const std::uint8_t> bytes;
    State state = State::Waiting;
    std::optional<RgbaImage> image;
    bool outOfMemory = false;  // the decoding ran out of memory; taking it throws std::bad_alloc
  };

  void Work();
  // Claims the first picture nobody has started and decodes it, unlocking meanwhile; false when
  // every picture is started.
  bool DecodeNext(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<Job> jobs_;
  std::size_t next_ = 0;  // the first job no worker has claimed
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace kestrava::platform
