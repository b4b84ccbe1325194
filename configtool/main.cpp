// config: reads "video.cfg" of the current folder, shows the quality dialog and, on request,
// the detailed configuration dialog, and writes the file when the user confirms. Every way
// out returns 1.
#include <cstdio>
#include <cstdlib>

#include "configtool/frame/displays.h"
#include "configtool/model/dialogs.h"
#include "configtool/model/video_settings.h"
#include "configtool/ui/dialogs_gtk.h"
#include "platform/kernel/profile_write.h"

int main(int argc, char** argv) {
  // What writers of the settings that stopped mid-way (a crash) left beside the file goes.
  RemoveLeftoverProfileTemps("video.cfg");
  std::string error;
  if (!config::OpenDisplay(&argc, &argv, error)) {
    std::fprintf(stderr, "config: %s; the settings dialogs cannot be shown, video.cfg is left unchanged\n",
                 error.c_str());
    return config::kExitCode;
  }
  // Read by the full path of the current folder; written (and tested for) by the bare name,
  // the same file.
  const std::string path = config::VideoCfgPath();
  config::FileSettingsStore store("video.cfg");
  config::DisplayList displays;  // kept between openings of the configuration dialog
  config::ConfigDialogs dialogs(config::ReadVideoSettings(path), store,
                                [&displays] { return config::EnumerateDisplays(displays); });
  const char* snapshot = std::getenv("BW_CONFIG_SNAPSHOT");
  config::RunDialogs(dialogs, snapshot ? snapshot : "");
  if (dialogs.outcome() == config::ConfigDialogs::Outcome::WriteFailed)
    std::fprintf(stderr, "config: cannot write %s; the settings were not saved\n", store.path().c_str());
  return dialogs.exitCode();
}
