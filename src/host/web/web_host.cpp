#include "host/web/web_host.h"

#include <algorithm>
#include <map>
#include <string>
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

  explicit WebHost(bool keys_by_character) : keys_by_character_(keys_by_character) {}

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
    if (!pending_.empty() && last_sound_us_ + 20000 < now_us) HandOverSound();  // the card stopped
    if (playing(now_us)) {
      // The worklet drains the queue at the audio device's rate: hold virtual time while
      // it is full. The bytes not yet handed over count too, so a longer piece adds no
      // lag; while the picture stands still the sleeps are as long as the wall clock's.
      const double longest_sleep_ms = pacer_.Lead_us(RealNow_us()) / 1000.0;
      for (double excess = queued_ms() - kTargetQueue_ms; excess > 0; excess = queued_ms() - kTargetQueue_ms) {
        Sleep_ms(std::clamp(excess, 1.0, longest_sleep_ms));
        TakeEvents(pc);
      }
      pacer_.Restart(now_us, RealNow_us());
    } else {
      if (const int64_t sleep_us = pacer_.SleepFor_us(now_us, RealNow_us())) {
        // Ahead of the clock: wait until real time has caught up, or until the reader
        // acts, which is taken at once without waiting for the lead to run out.
        if (Sleep_ms(double(sleep_us) / 1000.0)) pacer_.Restart(now_us, RealNow_us());
        TakeEvents(pc);
      }
    }
    if (page::Now_ms() - last_turn_ms_ > kLongestTurn_ms) Sleep_ms(0);
  }

  void OnVerticalRetrace(platform::Pc& pc) override {
    page::Retrace(pc.now_us());
    const uint64_t fingerprint = pc.vga().Fingerprint();
    if (fingerprint == shown_fingerprint_ && !rgba_.empty()) return;
    shown_fingerprint_ = fingerprint;
    pacer_.ScreenChanged(RealNow_us());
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

  // The card's bytes come a few at a time (every safe point); they go to the page in
  // pieces of about 10 ms, 40 ms while the picture stands still, as each hand-over is a
  // message to the audio thread that wakes it.
  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override {
    const uint64_t pending_end_us = pending_start_us_ + pending_.size() * 1000000ull / std::max(1u, pending_rate_hz_);
    if (!pending_.empty() && (rate_hz != pending_rate_hz_ || time_us > pending_end_us + 1000)) HandOverSound();
    if (pending_.empty()) {
      pending_start_us_ = time_us;
      pending_rate_hz_ = rate_hz;
    }
    pending_.insert(pending_.end(), bytes, bytes + count);
    if (pending_.size() >= rate_hz / (pacer_.ScreenStill(RealNow_us()) ? 25 : 100)) HandOverSound();
    last_sound_us_ = time_us;
    received_ += count;
  }

 private:
  // While the card has played lately and the page has an audio output, its queue is the clock.
  bool playing(uint64_t now_us) const {
    return received_ > 0 && last_sound_us_ + 200000 > now_us && page::QueuedSound_ms() >= 0;
  }

  // What the worklet has still to play, with the bytes not yet handed over.
  double queued_ms() const {
    return page::QueuedSound_ms() + pending_.size() * 1000.0 / std::max(1u, pending_rate_hz_);
  }

  static int64_t RealNow_us() { return int64_t(page::Now_ms() * 1000.0); }

  // True when the reader's input ended the sleep.
  bool Sleep_ms(double ms) {
    const bool woken = page::Sleep_ms(ms);
    last_turn_ms_ = page::Now_ms();
    return woken;
  }

  void HandOverSound() {
    page::PlaySound(pending_.data(), pending_.size(), pending_rate_hz_, pending_start_us_);
    pending_.clear();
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

  // A key goes up as the key it went down as: with Shift let go first, the up of "+" says
  // "=", and on other layouts the character says nothing of the place.
  void KeyEvent(platform::Pc& pc, const page::InputEvent& e) {
    const bool down = e.a != 0;
    uint16_t code = 0;
    if (down) {
      code = Set1CodeOfKeyEvent(e.key_code, char32_t(e.b), keys_by_character_);
      if (code) pressed_[e.key_code] = code;
    } else if (const auto held = pressed_.find(e.key_code); held != pressed_.end()) {
      code = held->second;
      pressed_.erase(held);
    } else {
      code = Set1CodeOfKeyCode(e.key_code);
    }
    if (code) Key(pc, code, down);
  }

  void TakeEvents(platform::Pc& pc) {
    for (page::InputEvent e = page::NextInputEvent(); e.kind != page::InputEvent::Kind::kNone;
         e = page::NextInputEvent()) {
      switch (e.kind) {
        case page::InputEvent::Kind::kKey: KeyEvent(pc, e); break;
        case page::InputEvent::Kind::kMouseMove: pc.mouse().Move(e.a, e.b); break;
        case page::InputEvent::Kind::kButtons: pc.mouse().SetButtons(uint8_t(e.a)); break;
        case page::InputEvent::Kind::kFocusLost:
          holds_.ReleaseAll(&key_actions_);
          key_actions_.clear();  // the keyboard lets every key go at once
          pressed_.clear();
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
  std::vector<uint8_t> pending_;  // the card's bytes not yet handed to the page
  uint64_t pending_start_us_ = 0;
  uint32_t pending_rate_hz_ = 0;
  KeyHolds holds_;
  std::vector<KeyHolds::Action> key_actions_;
  bool keys_by_character_ = true;
  std::map<std::string, uint16_t> pressed_;  // by KeyboardEvent.code, the key each went down as
};

}  // namespace

int RunWeb(const Options& options) {
  WebHost web(options.keys_by_character);
  const ProgramEnd end = RunProgram(web, options, true, [&](platform::Pc& pc) { web.Attach(pc); });
  page::Ended(end.status, end.screen_text);
  return end.status;
}

}  // namespace host
