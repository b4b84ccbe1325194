#include "e2e/journey.h"

#include <fstream>
#include <system_error>

#include "e2e/play_session.h"

namespace e2e {

fs::path HandedOnSave(const std::string& stretch) { return fs::path(JOURNEY_FOLDER) / (stretch + ".vsv"); }

void HandOn(const std::string& save, const std::string& stretch) {
    if (save.empty() || ::testing::Test::HasFailure()) return;
    const fs::path file = HandedOnSave(stretch);
    fs::create_directories(file.parent_path());
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(save.data(), std::streamsize(save.size()));
        if (!out.flush()) {
            ADD_FAILURE() << "the save of \"" << stretch << "\" could not be written to " << part;
            return;
        }
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) ADD_FAILURE() << "the save of \"" << stretch << "\" could not be kept as " << file << ": " << ec.message();
}

std::optional<double> HandedOnHeading(const std::string& stretch) {
    const std::optional<double> heading = PlayersHeading(WholeFile(HandedOnSave(stretch)));
    EXPECT_TRUE(heading.has_value()) << "the player's heading in the save of \"" << stretch << "\"";
    return heading;
}

Picture LoadTheHandedOnSave(Player& player, const std::string& stretch,
                            const std::function<bool(const Picture&)>& loaded) {
    // The menu's rows of text start at (150, 90), one every 22 pixels: "Load game" is the third
    // row, and in the list of slots the first slot is the second (after "Back"). The right
    // button is pressed away from the rows; a press while the first view is still being put up
    // is made again.
    Picture menu;
    for (int tries = 0; tries < 3 && MenuRows(menu) == 0; ++tries) {
        player.Click(60, 500, "right");
        menu = player.LookUntil([](const Picture& p) { return MenuRows(p) > 0; }, 100);
        if (menu.Empty()) break;
    }
    EXPECT_GT(MenuRows(menu), 0) << "the game menu, to load the save of \"" << stretch << "\"";
    player.Click(187, 142);
    player.Wait(20);
    player.Click(187, 120);
    player.Send("move 60 500");
    return player.LookUntil(loaded, 600 * Slowdown(), 10);
}

Picture StartAndLoadTheHandedOnSave(Player& player, const std::string& stretch,
                                    const std::function<bool(const Picture&)>& loaded) {
    if (!player.Start()) {
        ADD_FAILURE() << "the program did not start";
        return {};
    }
    if (player.Look(200).Empty()) {
        ADD_FAILURE() << "the new game showed no picture";
        return {};
    }
    return LoadTheHandedOnSave(player, stretch, loaded);
}

}  // namespace e2e
