#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <vector>

#include "host/run_program.h"
#include "host/web/key_codes.h"
#include "host/web/page_bridge.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "platform/vga.h"

namespace host {
namespace {

class WebHost : public platform::Host {
 public:
  // About twice the window's queue: a browser's timers are coarser than SDL_Delay, and a
  // page's main thread is shared with layout and script.
  static constexpr double kTargetQueue_ms = 100;
  // The page gets its turn at least this often even when the program is behind.
  static constexpr double kLongestTurn_ms = 16;
  // As in the window: a tap shorter than a real key's travel is held this long, so the
  // screens that read port 60h once a pass still see its make code.
  static constexpr uint64_t kShortestTap_us = 40000;

  void Attach(platform::Pc& pc) {
    Rebase(pc.now_us());
    last_turn_ms_ = page::Now_ms();
  }

  void Pace(platform::Pc& pc) override {
    if (!late_releases_.empty()) ReleaseDueKeys(pc);
    TakeEvents(pc);
    const uint64_t now_us = pc.now_us();
    if (playing(now_us)) {
      // The worklet drains the queue at the audio device's rate: hold virtual time while
      // it is full.
      for (double excess = page::QueuedSound_ms() - kTargetQueue_ms; excess > 0;
           excess = page::QueuedSound_ms() - kTargetQueue_ms) {
        Sleep_ms(std::clamp(excess, 1.0, 8.0));
        TakeEvents(pc);
      }
      Rebase(now_us);
    } else {
      const double target_ms = real_start_ms_ + double(now_us - virtual_start_us_) / 1000.0;
      const double real_now_ms = page::Now_ms();
      if (target_ms > real_now_ms + 8) {
        // Ahead of the clock: the program is only polling. 8 ms of lead keeps the wake-ups
        // to about a hundred a second.
        Sleep_ms(target_ms - real_now_ms);
        TakeEvents(pc);
      } else if (real_now_ms > target_ms + 100) {
        Rebase(now_us);  // fell behind (a hidden tab, a slow frame): do not rush to catch up
      }
    }
    if (page::Now_ms() - last_turn_ms_ > kLongestTurn_ms) Sleep_ms(0);
  }

  void OnVerticalRetrace(platform::Pc& pc) override {
    const uint64_t fingerprint = pc.vga().Fingerprint();
    if (fingerprint == shown_fingerprint_ && !rgba_.empty()) return;
    shown_fingerprint_ = fingerprint;
    pc.vga().Render(&frame_);
    rgba_.resize(frame_.pixels.size() * 4);
    for (size_t i = 0; i < frame_.pixels.size(); ++i) {
      const uint32_t p = frame_.pixels[i];
      rgba_[i * 4 + 0] = uint8_t(p >> 16);
      rgba_[i * 4 + 1] = uint8_t(p >> 8);
      rgba_[i * 4 + 2] = uint8_t(p);
      rgba_[i * 4 + 3] = 0xFF;
    }
    page::ShowFrame(rgba_.data(), frame_.width, frame_.height);
  }

  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override {
    page::PlaySound(bytes, count, rate_hz, time_us);
    last_sound_us_ = time_us;
    received_ += count;
  }

 private:
  // While the card has played lately and the page has an audio output, its queue is the clock.
  bool playing(uint64_t now_us) const {
    return received_ > 0 && last_sound_us_ + 200000 > now_us && page::QueuedSound_ms() >= 0;
  }

  void Rebase(uint64_t now_us) {
    real_start_ms_ = page::Now_ms();
    virtual_start_us_ = now_us;
  }

  void Sleep_ms(double ms) {
    emscripten_sleep(unsigned(ms));
    last_turn_ms_ = page::Now_ms();
  }

  void ReleaseDueKeys(platform::Pc& pc) {
    for (size_t i = 0; i < late_releases_.size();) {
      if (late_releases_[i].at_us <= pc.now_us()) {
        pc.keyboard().Release(late_releases_[i].code);
        late_releases_.erase(late_releases_.begin() + long(i));
      } else {
        ++i;
      }
    }
  }

  void Key(platform::Pc& pc, uint16_t code, bool down) {
    if (down) {
      // A key tapped again before its held-back release: release it first.
      for (size_t i = 0; i < late_releases_.size(); ++i) {
        if (late_releases_[i].code != code) continue;
        pc.keyboard().Release(code);
        late_releases_.erase(late_releases_.begin() + long(i));
        break;
      }
      pc.keyboard().Press(code);
      pressed_at_us_[code] = pc.now_us();
      return;
    }
    const uint64_t release_at = pressed_at_us_[code] + kShortestTap_us;
    if (release_at > pc.now_us()) late_releases_.push_back({code, release_at});
    else pc.keyboard().Release(code);
  }

  void TakeEvents(platform::Pc& pc) {
    for (page::InputEvent e = page::NextInputEvent(); e.kind != page::InputEvent::Kind::kNone;
         e = page::NextInputEvent()) {
      switch (e.kind) {
        case page::InputEvent::Kind::kKey:
          if (const uint16_t code = Set1CodeOfKeyCode(e.key_code)) Key(pc, code, e.a != 0);
          break;
        case page::InputEvent::Kind::kMouseMove: pc.mouse().Move(e.a, e.b); break;
        case page::InputEvent::Kind::kButtons: pc.mouse().SetButtons(uint8_t(e.a)); break;
        case page::InputEvent::Kind::kFocusLost:
          late_releases_.clear();
          pc.keyboard().ReleaseAll();
          break;
        case page::InputEvent::Kind::kStop: throw platform::HostStop{0, ""};
        case page::InputEvent::Kind::kNone: break;
      }
    }
  }

  platform::Frame frame_;
  std::vector<uint8_t> rgba_;
  uint64_t shown_fingerprint_ = 0;
  double real_start_ms_ = 0, last_turn_ms_ = 0;
  uint64_t virtual_start_us_ = 0;
  uint64_t last_sound_us_ = 0, received_ = 0;
  struct LateRelease {
    uint16_t code;
    uint64_t at_us;
  };
  std::map<uint16_t, uint64_t> pressed_at_us_;
  std::vector<LateRelease> late_releases_;
};

}  // namespace

int RunWeb(const Options& options) {
  WebHost web;
  const int status = RunProgram(web, options, true, [&](platform::Pc& pc) { web.Attach(pc); });
  page::Ended(status, web.console_since_mode_set());
  return status;
}

}  // namespace host
