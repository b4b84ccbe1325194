// The two settings dialogs on a GTK display. They show what the dialog model holds and pass
// every click, tab change and Escape key to it.
#pragma once

#include <string>

#include "configtool/model/dialogs.h"

namespace config {

// Opens the display. False, with the reason in `error`, when there is none.
bool OpenDisplay(int* argc, char*** argv, std::string& error);

// Runs the dialogs until the model ends.
//
// With a non-empty `snapshotFolder` (a test hook), the program drives itself instead of
// waiting for the user: it saves the quality dialog as quality.png, presses "Advanced", saves
// the configuration dialog's two tabs as configuration-0.png and configuration-1.png, and
// presses "Ok".
void RunDialogs(ConfigDialogs& model, const std::string& snapshotFolder);

}  // namespace config
