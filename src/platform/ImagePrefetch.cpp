/*
 * Decodes named pictures ahead of their loading, keeping every job in one list under one mutex.
 * Start appends jobs and starts worker threads; workers and waiting callers both claim jobs
 * through DecodeNext, which moves a shared cursor through the list in order. A job goes from
 * Waiting to Decoding to Done, and Take marks it Taken, or marks a Waiting job Taken at once and
 * decodes it itself. Stop joins the workers before dropping the jobs.
 */
#include "platform/ImagePrefetch.h"

#include <cstring>
#include <new>

namespace kestrava::platform {

void ImagePrefetch::Start(std::span<const std::span<const std::uint8_t>> pictures, int workers) {
  {
    std::lock_guard lock(mutex_);
    // Cleared so that a Start after Stop runs again; the new jobs go after any still waiting.
    stopping_ = false;
    for (std::span<const std::uint8_t> bytes : pictures) jobs_.push_back({bytes});
  }
  for (int i = 0; i < workers; ++i) {
    // Without a thread the pictures are simply decoded when they are taken.
    try {
      // A failed thread start throws std::system_error; the jobs stay and Take decodes them
      // itself.
      workers_.emplace_back(&ImagePrefetch::Work, this);
    } catch (const std::system_error&) {
      break;
    }
  }
}

void ImagePrefetch::Work() {
  std::unique_lock lock(mutex_);
  // stopping_ is read only between pictures, so Stop waits for at most the picture in hand.
  while (!stopping_ && DecodeNext(lock)) {
  }
}

bool ImagePrefetch::DecodeNext(std::unique_lock<std::mutex>& lock) {
  while (next_ < jobs_.size() && jobs_[next_].state != State::Waiting) ++next_;
  if (next_ == jobs_.size()) return false;
  const std::size_t index = next_++;
  jobs_[index].state = State::Decoding;
  const std::span<const std::uint8_t> bytes = jobs_[index].bytes;
  // Unlocked while decoding so that other workers and Take can claim and take jobs meanwhile.
  lock.unlock();
  std::optional<RgbaImage> image;
  bool outOfMemory = false;
  try {
    image = DecodeImage(bytes.data(), bytes.size());
  } catch (const std::bad_alloc&) {
    // Caught so the worker thread does not end on it; Take throws it again for the caller.
    outOfMemory = true;
  }
  lock.lock();
  jobs_[index].image = std::move(image);
  jobs_[index].outOfMemory = outOfMemory;
  jobs_[index].state = State::Done;
  // Several callers may wait on different jobs, so all are woken to check their own.
  done_.notify_all();
  return true;
}

std::optional<std::optional<RgbaImage>> ImagePrefetch::Take(const std::uint8_t* data, std::size_t size) {
  std::unique_lock lock(mutex_);
  for (Job& job : jobs_) {
    if (job.state == State::Taken || job.bytes.size() != size) continue;
    // Bytes at the same address and of the same size are the same bytes, so the comparison is
    // skipped.
    if (job.bytes.data() != data && std::memcmp(job.bytes.data(), data, size) != 0) continue;
    if (job.state == State::Waiting) {
      // No worker has reached it: decode it here rather than wait.
      job.state = State::Taken;
      lock.unlock();
      return DecodeImage(data, size);
    }
    // A worker has it: rather than sit idle, the caller decodes the pictures that come next.
    while (job.state != State::Done && DecodeNext(lock)) {
    }
    done_.wait(lock, [&] { return job.state == State::Done; });
    job.state = State::Taken;
    // The job is Taken before the throw, so the failed picture is not handed out again.
    if (job.outOfMemory) throw std::bad_alloc();
    return std::move(job.image);
  }
  return std::nullopt;
}

std::optional<RgbaImage> ImagePrefetch::TakeOrDecode(const std::uint8_t* data, std::size_t size) {
  std::optional<std::optional<RgbaImage>> prepared = Take(data, size);
  return prepared ? std::move(*prepared) : DecodeImage(data, size);
}

void ImagePrefetch::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Joined without the lock, which the workers need to finish; the jobs are cleared only after
  // this, so no worker writes into a dropped job.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  std::lock_guard lock(mutex_);
  jobs_.clear();
  next_ = 0;
}

}  // namespace kestrava::platform
