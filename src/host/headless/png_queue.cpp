/*
 * Writes each picture in a task of its own and collects the results oldest first. Add, NoneFailed
 * and Finish all take results through WaitForOldest, which keeps the first failure, so the one
 * reported does not depend on which task ends first.
 */
#include "host/headless/png_queue.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/common/png_file.h"

namespace host {

PngQueue::~PngQueue() {
  std::string ignored;
  Finish(&ignored);
}

void PngQueue::WaitForOldest() {
  const std::string error = pending_.front().error.get();
  if (failure_.empty()) failure_ = error;
  pending_.pop_front();
}

void PngQueue::Add(std::string path, platform::Frame frame) {
  // hardware_concurrency() may return 0; a limit of 0 would make the loop below wait on an empty
  // queue.
  const size_t most = std::max(1u, std::thread::hardware_concurrency());
  const auto same_name = [&] {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.path == path; });
  };
  while (pending_.size() >= most || same_name()) WaitForOldest();
  // The task copies path, because the entry pushed below takes the original.
  std::future<std::string> error = std::async(std::launch::async, [path, frame = std::move(frame)] {
    std::string why;
    return WritePng(path, frame, &why) ? std::string() : why;
  });
  pending_.push_back(Pending{std::move(path), std::move(error)});
}

bool PngQueue::NoneFailed(std::string* error) {
  // Stops at the first unfinished picture, even if later ones are done, to keep shot order.
  while (!pending_.empty() && pending_.front().error.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    WaitForOldest();
  if (failure_.empty() || reported_) return true;
  *error = failure_;
  reported_ = true;  // said once: the run ends on it
  return false;
}

bool PngQueue::Finish(std::string* error) {
  while (!pending_.empty()) WaitForOldest();
  return NoneFailed(error);
}

}  // namespace host
