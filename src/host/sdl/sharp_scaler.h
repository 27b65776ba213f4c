// The window's picture: the emulated frame scaled to any size in one pass, as sharp as
// whole-multiple scaling and as even as a smooth one. It is what scaling up by whole
// multiples with nearest-neighbour and then down to the output size with a linear filter
// gives, without the big intermediate picture: each output pixel blends at most two
// source pixels across and two down, and only where it straddles a source pixel's edge.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class SharpScaler {
 public:
  // Scales `src` (0x00RRGGBB, `src_w` x `src_h`) into `out_w` x `out_h` pixels at `dst`,
  // rows `dst_pitch_px` pixels apart, in the same format.
  void Scale(const uint32_t* src, int src_w, int src_h, uint32_t* dst, int dst_pitch_px, int out_w, int out_h);

 private:
  // For each output column (or row): the first source pixel and the weight (0..256) of
  // the next one.
  struct Tap {
    int first;
    uint32_t weight;
  };
  static void Build(std::vector<Tap>* taps, int src, int out);

  int src_w_ = 0, src_h_ = 0, out_w_ = 0, out_h_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<uint32_t> row_a_, row_b_;  // two source rows scaled across
  int row_a_source_ = -1, row_b_source_ = -1;
};

}  // namespace host
