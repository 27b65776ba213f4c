#include "host/exit_status.h"
#include "host/sdl/window_host.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <vector>
#include <string>

#include "host/common/key_holds.h"
#include "host/common/png_file.h"
#include "host/common/wall_clock_pacer.h"
#include "host/run_program.h"
#include "host/sdl/layout_keys.h"
#include "host/sdl/sdl_sound_output.h"
#include "host/sdl/scancodes.h"
#include "host/sdl/sharp_scaler.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "platform/vga.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

class WindowHost : public platform::Host {
 public:
  explicit WindowHost(const Options& options) : options_(options) {}
  ~WindowHost() override {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool Open(std::string* why) {
    const bool gl = options_.renderer == WindowRenderer::kGl;
    // Without this SDL shows even a window surface through a GL texture, and GL brings
    // Mesa and its compiler into the process.
    if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow("KIRNA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
      *why = SDL_GetError();
      return false;
    }
    if (!gl) return true;  // the picture goes straight into the window's surface
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      *why = SDL_GetError();
      return false;
    }
    return true;
  }

  void Attach(platform::Pc& pc) {
    std::string why;
    if (!sound_.Open(WantsSoundDevice(options_), options_.wav_file, &why)) throw platform::HostStop{kExitCannotCreate, "kirna: " + why};
    pacer_.Restart(pc.now_us(), RealNow_us());
  }

  void Pace(platform::Pc& pc) override {
    virtual_now_us_ = pc.now_us();  // --stats reads it after the machine is gone
    if (holds_.release_at_us() && pc.now_us() >= holds_.release_at_us()) {
      holds_.Update(pc.now_us(), &key_actions_);
      ApplyKeyActions(pc);
    }
    // Input is taken every few milliseconds of real time, not at every pacing call.
    if (Clock::now() - last_events_ > std::chrono::milliseconds(4)) TakeEvents(pc);
    const uint64_t now_us = pc.now_us();
    if (sound_.Pace(now_us, [&] { TakeEvents(pc); })) {
      pacer_.Restart(now_us, RealNow_us());  // while the card plays, the audio queue is the clock
      return;
    }
    if (const int64_t sleep_us = pacer_.SleepFor_us(now_us, RealNow_us())) {
      // Ahead of the wall clock: wait until real time has caught up, or until input comes,
      // which is taken at once and answered without waiting for the lead to run out.
      const bool input = WaitForEvent(Clock::now() + std::chrono::microseconds(sleep_us));
      TakeEvents(pc);
      if (input) pacer_.Restart(now_us, RealNow_us());
    }
  }

  // Blocks until `until` or until an event is queued (left in the queue); true for an event.
  static bool WaitForEvent(Clock::time_point until) {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return false;
      if (SDL_WaitEventTimeout(nullptr, int(left))) return true;
    }
  }

  void OnVerticalRetrace(platform::Pc& pc) override {
    ++retraces_;
    const uint64_t fingerprint = pc.vga().Fingerprint();
    if (fingerprint == shown_fingerprint_ && !redraw_) return;
    shown_fingerprint_ = fingerprint;
    redraw_ = false;
    pc.vga().Render(&frame_);
    Present();
  }

  void OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) override {
    sound_.OnSound(bytes, count, rate_hz, time_us);
  }

  bool FinishRecording(std::string* error) { return sound_.FinishRecording(error); }
  void PrintStats() const {
    const double real_s = std::chrono::duration<double>(Clock::now() - stats_start_).count();
    std::fprintf(stderr,
                 "kirna: %.1f s of virtual time in %.1f s; %llu frames shown of %llu retraces; "
                 "%s; first frame %.1f ms after start\n",
                 virtual_now_us_ / 1e6, real_s, (unsigned long long)frames_shown_,
                 (unsigned long long)retraces_, sound_.StatsLine().c_str(), first_frame_ms());
  }

 private:
  int64_t RealNow_us() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_).count();
  }

  void ApplyKeyActions(platform::Pc& pc) {
    for (const KeyHolds::Action& action : key_actions_) {
      if (action.release) pc.keyboard().Release(action.code);
      else pc.keyboard().Press(action.code);
    }
    key_actions_.clear();
  }

  // The size of what the window shows, in its own pixels.
  void OutputSize(int* w, int* h) const {
    *w = *h = 0;
    if (renderer_) {
      SDL_GetRendererOutputSize(renderer_, w, h);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      *w = surface->w;
      *h = surface->h;
    }
  }

  // Where the 4:3 picture goes in the window.
  SDL_Rect OutputRect() const {
    int w = 0, h = 0;
    OutputSize(&w, &h);
    int out_w = w, out_h = w * 3 / 4;
    if (out_h > h) {
      out_h = h;
      out_w = h * 4 / 3;
    }
    if (options_.integer_scaling && frame_.width > 0) {
      const int k = std::max(1, std::min(w / 640, h / 480));
      out_w = 640 * k;
      out_h = 480 * k;
    }
    return SDL_Rect{(w - out_w) / 2, (h - out_h) / 2, out_w, out_h};
  }

  void Present() {
    if (frame_.width == 0) return;
    if (renderer_) PresentGl();
    else PresentSurface();
    pacer_.ScreenChanged(RealNow_us());
    if (frames_shown_++ == 0) first_frame_ = Clock::now();
  }

  // The picture scaled straight into the window's surface, the bars around it black.
  void PresentSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const SDL_Rect out = OutputRect();
    if (out.w <= 0 || out.h <= 0) return;
    const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                        surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint32_t* target = nullptr;
    int pitch_px = out.w;
    if (direct) {
      target = static_cast<uint32_t*>(surface->pixels) + out.y * (surface->pitch / 4) + out.x;
      pitch_px = surface->pitch / 4;
    } else {
      scaled_.resize(size_t(out.w) * size_t(out.h));
      target = scaled_.data();
    }
    scaler_.Scale(frame_.pixels.data(), frame_.width, frame_.height, target, pitch_px, out.w, out.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!direct) {
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(scaled_.data(), out.w, out.h, 32, out.w * 4,
                                                                SDL_PIXELFORMAT_RGB888);
      SDL_Rect at = out;
      if (picture) SDL_BlitSurface(picture, nullptr, surface, &at);
      SDL_FreeSurface(picture);
    }
    // The bars only need painting when the picture's place changed (a new surface's
    // pixels are undefined).
    if (surface != bars_surface_ || surface->w != bars_w_ || surface->h != bars_h_ || !SDL_RectEquals(&out, &bars_rect_)) {
      const SDL_Rect bars[4] = {{0, 0, surface->w, out.y},
                                {0, out.y + out.h, surface->w, surface->h - out.y - out.h},
                                {0, out.y, out.x, out.h},
                                {out.x + out.w, out.y, surface->w - out.x - out.w, out.h}};
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
      bars_surface_ = surface;
      bars_w_ = surface->w;
      bars_h_ = surface->h;
      bars_rect_ = out;
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, &out, 1);
    }
  }

  void PresentGl() {
    if (!texture_ || texture_w_ != frame_.width || texture_h_ != frame_.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                   frame_.height);
      texture_w_ = frame_.width;
      texture_h_ = frame_.height;
    }
    SDL_UpdateTexture(texture_, nullptr, frame_.pixels.data(), frame_.width * 4);
    const SDL_Rect out = OutputRect();
    // Sharp but even pixels: scale up by whole multiples with nearest-neighbour, then
    // down to the output size with a linear filter, so no row or column is drawn fatter.
    const int kx = std::max(1, int(std::ceil(double(out.w) / frame_.width)));
    const int ky = std::max(1, int(std::ceil(double(out.h) / frame_.height)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if ((out.w % frame_.width == 0 && out.h % frame_.height == 0) || !EnsurePrescaled(frame_.width * kx, frame_.height * ky)) {
      SDL_RenderCopy(renderer_, texture_, nullptr, &out);
    } else {
      SDL_SetRenderTarget(renderer_, prescaled_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, prescaled_, nullptr, &out);
    }
    SDL_RenderPresent(renderer_);
  }

  bool EnsurePrescaled(int w, int h) {
    if (prescaled_ && prescaled_w_ == w && prescaled_h_ == h) return true;
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!prescaled_) return false;
    SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    prescaled_w_ = w;
    prescaled_h_ = h;
    return true;
  }

  void Screenshot() {
    if (frame_.width == 0) return;
    std::string path, error;
    for (int n = 1; n < 10000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "kirna-%03d.png", n);
      if (FILE* f = std::fopen(name, "rb")) {
        std::fclose(f);
        continue;
      }
      path = name;
      break;
    }
    if (WritePng(path, frame_, &error)) std::cerr << "kirna: screenshot " << path << "\n";
    else std::cerr << "kirna: " << error << "\n";
  }

  // The keys the layout's events came to, through the tap holds to the keyboard.
  void PressKeys(platform::Pc& pc) {
    for (const LayoutKeys::Key& key : keys_) {
      // A tap shorter than a real key's travel (a fast typist, xdotool) is held back.
      if (key.down) holds_.Down(key.code, pc.now_us(), &key_actions_);
      else holds_.Up(key.code, pc.now_us(), &key_actions_);
    }
    keys_.clear();
    ApplyKeyActions(pc);
  }

  void TakeEvents(platform::Pc& pc) {
    last_events_ = Clock::now();
    TakeEventBatch(pc);
    layout_keys_.Flush(&keys_);
    PressKeys(pc);
  }

  void TakeEventBatch(platform::Pc& pc) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          throw platform::HostStop{0, ""};
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            holds_.ReleaseAll(&key_actions_);
            key_actions_.clear();  // the keyboard lets every key go at once
            pc.keyboard().ReleaseAll();
          }
          redraw_ = true;
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Present();
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          const bool down = e.type == SDL_KEYDOWN;
          const SDL_Scancode s = e.key.keysym.scancode;
          // Host keys never reach the program.
          if (down && s == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
            if (!e.key.repeat) ToggleFullscreen();
            break;
          }
          if (s == SDL_SCANCODE_F12) {
            if (down && !e.key.repeat) Screenshot();
            break;
          }
          if (e.key.repeat) break;  // the keyboard repeats by itself
          layout_keys_.OnKey(e.key, &keys_);
          PressKeys(pc);
          break;
        }
        case SDL_TEXTINPUT:
          layout_keys_.OnText(e.text.text, &keys_);
          PressKeys(pc);
          break;
        case SDL_MOUSEMOTION: {
          // 8 mickeys per 8 pixels across and 16 per 8 down on the driver's 640x200
          // screen: one mickey per 1/640 of the picture's width and 1/400 of its height.
          const SDL_Rect out = OutputRect();
          int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
          SDL_GetWindowSize(window_, &win_w, &win_h);
          OutputSize(&out_w, &out_h);
          const double scale_x = win_w ? double(out_w) / win_w : 1, scale_y = win_h ? double(out_h) / win_h : 1;
          mickey_x_ += e.motion.xrel * scale_x * 640.0 / std::max(1, out.w);
          mickey_y_ += e.motion.yrel * scale_y * 400.0 / std::max(1, out.h);
          const int dx = int(mickey_x_), dy = int(mickey_y_);
          mickey_x_ -= dx;
          mickey_y_ -= dy;
          if (dx || dy) pc.mouse().Move(dx, dy);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          uint8_t bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
          if (!bit) break;
          buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? uint8_t(buttons_ | bit) : uint8_t(buttons_ & ~bit);
          pc.mouse().SetButtons(buttons_);
          break;
        }
        default:
          break;
      }
    }
  }

  void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
  }

  const Options& options_;
  uint64_t virtual_now_us_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0, prescaled_w_ = 0, prescaled_h_ = 0;
  platform::Frame frame_;
  SharpScaler scaler_;
  std::vector<uint32_t> scaled_;  // the picture, where the surface's format is not the frame's
  SDL_Surface* bars_surface_ = nullptr;
  int bars_w_ = 0, bars_h_ = 0;
  SDL_Rect bars_rect_{};
  uint64_t shown_fingerprint_ = 0;
  bool redraw_ = true;
  SdlSoundOutput sound_;
  WallClockPacer pacer_;
  Clock::time_point stats_start_ = Clock::now();
  Clock::time_point last_events_ = Clock::now();
  double mickey_x_ = 0, mickey_y_ = 0;
  uint8_t buttons_ = 0;
  uint64_t frames_shown_ = 0, retraces_ = 0;
  Clock::time_point first_frame_{};
  KeyHolds holds_;
  std::vector<KeyHolds::Action> key_actions_;
  LayoutKeys layout_keys_{options_.keys_by_character};
  std::vector<LayoutKeys::Key> keys_;

 public:
  Clock::time_point started_ = Clock::now();
  double first_frame_ms() const {
    return frames_shown_ ? std::chrono::duration<double, std::milli>(first_frame_ - started_).count() : 0;
  }
};

}  // namespace

int RunWindow(const Options& options, std::string* why) {
  const auto started = Clock::now();
  // Only a display server will do: SDL would otherwise fall back to its offscreen driver
  // and run the magazine where nobody sees it. SDL_VIDEODRIVER still chooses when set.
  // Each is tried only where the environment names its display.
  const char* chosen_driver = std::getenv("SDL_VIDEODRIVER");
  if (!chosen_driver || !*chosen_driver) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string drivers = x && *x ? "x11" : "";
    if (wayland && *wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "x11" : drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = SDL_GetError();
    SDL_Quit();
    return kNoWindow;
  }
  ProgramEnd end;
  {
    WindowHost window(options);
    window.started_ = started;
    if (!window.Open(why)) {
      SDL_Quit();
      return kNoWindow;
    }
    end = RunProgram(window, options, true, [&](platform::Pc& pc) { window.Attach(pc); });
    if (options.stats) window.PrintStats();
    std::string error;
    if (!window.FinishRecording(&error)) {
      std::cerr << "kirna: " << error << "\n";
      end.status = kExitIoError;
    }
  }
  SDL_Quit();
  std::cout << end.screen_text << std::flush;  // once the window is gone
  return end.status;
}

}  // namespace host
