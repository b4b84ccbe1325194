// Entry point of the game program.
#include <cstdio>

int main(int, char**) {
  std::fputs("Brackwood: the game cannot start yet; only its libraries are built.\n", stderr);
  return 0;
}
