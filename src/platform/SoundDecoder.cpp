/*
 * One worker thread, started when the first job is queued, decodes jobs in queue order and marks
 * each one done under the mutex, waking every waiter on the single condition variable. Take waits
 * for that mark, or decodes a still-queued job itself when no worker will reach it. held_ gates
 * the worker, and Stop empties the queue and joins the thread.
 */
#include "platform/SoundDecoder.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace kestrava::platform {

std::shared_ptr<SoundDecoder::Job> SoundDecoder::Decode(std::string path, const SampleFormat& format) {
  auto job = std::make_shared<Job>();
  job->path = std::move(path);
  job->format = format;
  std::lock_guard lock(mutex_);
  // Stop has joined the thread and left thread_ unjoinable, so clearing the flag lets StartThread
  // make a new worker for this job.
  stopping_ = false;
  queue_.push_back(job);
  if (!held_) StartThread();
  changed_.notify_all();
  return job;
}

void SoundDecoder::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

bool SoundDecoder::HoldAndWait() {
  std::unique_lock lock(mutex_);
  const bool wasHeld = held_;
  held_ = true;
  // Hold alone lets the file in hand finish in the background; this also waits on decoding_, so no
  // file is being decoded when it returns.
  changed_.wait(lock, [this] { return !decoding_; });
  return wasHeld;
}

void SoundDecoder::Release() {
  std::lock_guard lock(mutex_);
  held_ = false;
  if (!queue_.empty()) StartThread();
  changed_.notify_all();
}

void SoundDecoder::StartThread() {
  if (thread_.joinable()) return;
  try {
    thread_ = std::thread(&SoundDecoder::Work, this);
  } catch (const std::system_error&) {
    // No thread to be had: Take decodes the job itself.
  }
}

void SoundDecoder::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
    if (stopping_) return;
    std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    decoding_ = true;
    // Decodes without the lock, so Decode, Take and Hold are not blocked for the length of a file.
    lock.unlock();
    std::optional<std::vector<std::uint8_t>> samples;
    try {
      samples = DecodeOgg(job->path, job->format);
    } catch (const std::bad_alloc&) {
      samples.reset();  // too long for memory: it plays nothing
    }
    lock.lock();
    job->samples = std::move(samples);
    job->done = true;
    decoding_ = false;
    changed_.notify_all();
  }
}

std::optional<std::vector<std::uint8_t>> SoundDecoder::Take(Job& job) {
  std::unique_lock lock(mutex_);
  const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                   [&](const std::shared_ptr<Job>& entry) { return entry.get() == &job; });
  // done is set before decoding, so a second Take finds the job done with no samples and gets
  // nullopt.
  if (!job.done && queued != queue_.end() && (held_ || !thread_.joinable())) {
    // No thread will reach it (the decoder is held, or no thread could be started): decode here.
    queue_.erase(queued);
    job.done = true;
    lock.unlock();
    try {
      return DecodeOgg(job.path, job.format);
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
  }
  changed_.wait(lock, [&] { return job.done; });
  std::optional<std::vector<std::uint8_t>> samples = std::move(job.samples);
  job.samples.reset();
  return samples;
}

void SoundDecoder::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const std::shared_ptr<Job>& job : queue_) job->done = true;  // never decoded: nothing to play
    queue_.clear();
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace kestrava::platform
