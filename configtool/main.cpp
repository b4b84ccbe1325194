// Entry point of the configuration program.
#include <cstdio>

int main(int, char**) {
  std::fputs("config: the settings dialogs are not built yet; video.cfg left unchanged.\n", stderr);
  return 0;
}
