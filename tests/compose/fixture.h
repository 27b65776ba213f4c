// A small song that exercises the layout: two instruments (one looped, one one-shot), three patterns.
#pragma once

#include <string>

namespace kirna::compose::testing {

inline const std::string kFixtureSong = R"(
title "Fixture"
instrument 1 "tone"
  wave square
  attack 0
  decay 0
  loop yes
  length 64
  volume 40
  grow 1
instrument 17 "click"
  drum hat
  length 100
  volume 64
pattern 0
  00: C-2 01 | ... | ... | C-3 17 C20
  01: ... | ... | ... | A01*3
pattern 1
  00: B-3 17 | G#1 01 F05
  15: ... | ... | D10
pattern 2
  10: C-1 01 | ... | ... | ...
order 0 2 1 2
)";

}  // namespace kirna::compose::testing
