// The shots' pictures, encoded on other cores while the machine runs on: PNG encoding is
// most of what a headless run with many shots costs. Each picture is the frame as it was
// at its shot, so the files are the same as when written in line.
#pragma once

#include <deque>
#include <future>
#include <string>

#include "platform/vga.h"

namespace host {

class PngQueue {
 public:
  ~PngQueue();  // waits for every picture
  // Starts writing `frame` to `path` (waiting first for the oldest picture while as many
  // are under way as there are cores, and for an earlier shot of the same name, so the
  // later shot is the one the file keeps).
  void Add(std::string path, platform::Frame frame);
  // False, with the first failure in shot order, once a picture already done has failed;
  // a failure is told once.
  bool NoneFailed(std::string* error);
  // Waits for every picture; false with the first failure in shot order (told once).
  bool Finish(std::string* error);

 private:
  struct Pending {
    std::string path;
    std::future<std::string> error;  // "" or what went wrong
  };
  void WaitForOldest();
  std::deque<Pending> pending_;
  std::string failure_;
  bool reported_ = false;
};

}  // namespace host
