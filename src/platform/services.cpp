#include "platform/services.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/static_buffer.h"

namespace platform {
namespace detail {
Pc* current_pc = nullptr;

void NoMachine() {
  std::fputs("kirna: the program ran before its machine was set up\n", stderr);
  std::abort();
}
}  // namespace detail

void SetCurrentPc(Pc* machine) { detail::current_pc = machine; }

void DosPrint(const char* text_with_dollar) {
  // Every message of the program is shorter than the buffer; a longer one would lose its
  // "$", so it is cut and closed again.
  constexpr uint16_t kLongestMessage = 256;
  static StaticBuffer buffer(kLongestMessage, 1);
  const size_t n = std::min<size_t>(std::strlen(text_with_dollar), kLongestMessage - 1);
  uint8_t* text = buffer.data();
  std::memcpy(text, text_with_dollar, n);
  text[n] = '$';
  const FarPtr at = buffer.address();
  Regs r;
  r.ax = 0x0900;
  r.ds = at.segment;
  r.dx = at.offset;
  Int86(0x21, r);
}

}  // namespace platform
