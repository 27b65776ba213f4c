#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "host/common/key_holds.h"
#include "host/common/wall_clock_pacer.h"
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

  void Attach(platform::Pc& pc) {
    pacer_.Restart(pc.now_us(), RealNow_us());
    last_turn_ms_ = page::Now_ms();
  }

  void Pace(platform::Pc& pc) override {
    if (holds_.release_at_us() && pc.now_us() >= holds_.release_at_us()) {
      holds_.Update(pc.now_us(), &key_actions_);
      ApplyKeyActions(pc);
    }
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
      pacer_.Restart(now_us, RealNow_us());
    } else if (const int64_t sleep_us = pacer_.SleepFor_us(now_us, RealNow_us())) {
      // Ahead of the clock: the program is only polling.
      Sleep_ms(double(sleep_us) / 1000.0);
      TakeEvents(pc);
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

  static int64_t RealNow_us() { return int64_t(page::Now_ms() * 1000.0); }

  void Sleep_ms(double ms) {
    emscripten_sleep(unsigned(ms));
    last_turn_ms_ = page::Now_ms();
  }

  void ApplyKeyActions(platform::Pc& pc) {
    for (const KeyHolds::Action& action : key_actions_) {
      if (action.release) pc.keyboard().Release(action.code);
      else pc.keyboard().Press(action.code);
    }
    key_actions_.clear();
  }

  // As in the window: a tap shorter than a real key's travel is held back, so the screens
  // that read port 60h once a pass still see its make code.
  void Key(platform::Pc& pc, uint16_t code, bool down) {
    if (down) holds_.Down(code, pc.now_us(), &key_actions_);
    else holds_.Up(code, pc.now_us(), &key_actions_);
    ApplyKeyActions(pc);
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
          holds_.ReleaseAll(&key_actions_);
          key_actions_.clear();  // the keyboard lets every key go at once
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
  WallClockPacer pacer_;
  double last_turn_ms_ = 0;
  uint64_t last_sound_us_ = 0, received_ = 0;
  KeyHolds holds_;
  std::vector<KeyHolds::Action> key_actions_;
};

}  // namespace

int RunWeb(const Options& options) {
  WebHost web;
  const ProgramEnd end = RunProgram(web, options, true, [&](platform::Pc& pc) { web.Attach(pc); });
  page::Ended(end.status, end.screen_text);
  return end.status;
}

}  // namespace host
