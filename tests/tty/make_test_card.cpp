// make_test_card PATH: writes the terminal tests' resource file (see test_card.h).
#include <cstdio>
#include <exception>

#include "tty/test_card.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_card PATH\n");
    return 64;
  }
  try {
    testing_support::WriteTestCard(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_test_card: %s\n", e.what());
    return 73;
  }
  return 0;
}
