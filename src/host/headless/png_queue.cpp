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

void PngQueue::Add(std::string path, platform::Frame frame) {
  const size_t most = std::max(1u, std::thread::hardware_concurrency());
  while (pending_.size() >= most) {
    const std::string error = pending_.front().get();
    if (failure_.empty()) failure_ = error;
    pending_.pop_front();
  }
  pending_.push_back(std::async(std::launch::async, [path = std::move(path), frame = std::move(frame)] {
    std::string error;
    return WritePng(path, frame, &error) ? std::string() : error;
  }));
}

bool PngQueue::NoneFailed(std::string* error) {
  while (!pending_.empty() && pending_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const std::string e = pending_.front().get();
    if (failure_.empty()) failure_ = e;
    pending_.pop_front();
  }
  if (failure_.empty() || reported_) return true;
  *error = failure_;
  reported_ = true;  // said once: the run ends on it
  return false;
}

bool PngQueue::Finish(std::string* error) {
  while (!pending_.empty()) {
    const std::string e = pending_.front().get();
    if (failure_.empty()) failure_ = e;
    pending_.pop_front();
  }
  return NoneFailed(error);
}

}  // namespace host
