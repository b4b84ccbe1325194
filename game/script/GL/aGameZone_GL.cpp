// The global space's content and its fall-back callbacks.
#include "game/script/GL/aGameZone_GL.h"

#include <cstdio>

#include "game/engine/base/aErr.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/script/aGameDef.h"

namespace {

constexpr int kAll = 9999;  // the global content belongs to locations 0 .. 9999
constexpr int kFont = 1000001;
constexpr int kMenuSequence = 1000, kPhoneSequence = 1200, kBagSequence = 1300, kTopicSequence = 1400;
// The game menu's nodes of the save slots (saving, loading) and of the end of the game, and the
// kinds of their rows.
constexpr int kSaveNode = 1001, kLoadNode = 1002, kQuitNode = 1003, kSaveRow = 2, kLoadRow = 3, kQuitRow = 100;
// The game menu's preference rows (of the kind 2 as well): the one offered shows the preference
// as it is, and taking it switches it (the character option is preference word 3, the subtitles
// word 2).
constexpr int kPreferenceRow = 2;
struct aPreferenceRow {
    int target, word, value;
};
constexpr aPreferenceRow kPreferenceRows[] = {{100403, 3, 0}, {100404, 3, 1}, {100405, 2, 0}, {100406, 2, 1}};

// Model rows: row 1 names the collision model of collision space 2.
const char kModelRows[2][64] = {"", "GL_collision"};
const aZoneNameTable kModels{kModelRows, 2};

// Full-screen pages of the global space (empty background, overlay type, over everything).
const int kPages[] = {9000, 9001, 9002, 9003, 9005, 9600, 9602, 9604, 9606,
                      9609, 9610, 9691, 9692, 9693, 9999};

}  // namespace

const aGlobalSound kGlobalSounds[] = {
    {198, "SFX_birds_ambient.wav", 3, 2, 9},
    {199, "BGR_AMB_199.wav", 3, 2, 9},
    {213, "SFX_roof_sea.wav", 3, 2, 9},
    {214, "SFX_seagulls.wav", 3, 2, 9},
    {215, "SFX_suspense_thrill.wav", 3, 2, 9},
    {216, "SFX_underwater.wav", 3, 2, 9},
    {217, "SFX_door_knob.wav", 3, 2, 9},
    {218, "SFX_generic_put.wav", 3, 2, 9},
    {219, "SFX_generic_take.wav", 3, 2, 9},
    {220, "SFX_open_vial.wav", 3, 2, 9},
    {223, "SFX_screen_down.wav", 3, 2, 9},
    {224, "SFX_screen_up.wav", 3, 2, 9},
    {225, "SFX_take_remote_by_force.wav", 3, 2, 9},
    {226, "SFX_book_put.wav", 3, 2, 9},
    {227, "SFX_book_take.wav", 3, 2, 9},
    {228, "SFX_break_glass.wav", 3, 2, 9},
    {229, "SFX_closing_book.wav", 3, 2, 9},
    {231, "SFX_key_take.wav", 3, 2, 9},
    {232, "SFX_marker_take.wav", 3, 2, 9},
    {233, "SFX_open_panel_door.wav", 3, 2, 9},
    {234, "SFX_page_turning01.wav", 3, 2, 9},
    {235, "SFX_page_turning02.wav", 3, 2, 9},
    {236, "SFX_pick_up_card.wav", 3, 2, 9},
    {237, "SFX_purse_unzip.wav", 3, 2, 9},
    {238, "SFX_purse_zip.wav", 3, 2, 9},
    {239, "SFX_wire_cut.wav", 3, 1, 9},
    {240, "SFX_turn_over_hawk_clock.wav", 3, 2, 9},
    {241, "SFX_open_box.wav", 3, 2, 9},
    {242, "SFX_safe_lock_rotate.wav", 3, 1, 9},
    {243, "SFX_action_icon.wav", 3, 2, 9},
    {244, "SFX_pick_up.wav", 3, 2, 9},
    {247, "SFX_beauty_case_close.wav", 3, 2, 9},
    {248, "SFX_beauty_case_open.wav", 3, 2, 9},
    {251, "SFX_effect_251.wav", 3, 2, 9},
    {254, "SFX_close_and_put_book.wav", 3, 2, 9},
    {255, "SFX_close_closet01.wav", 3, 2, 9},
    {256, "SFX_close_closet02.wav", 3, 2, 9},
    {257, "SFX_close_drawer.wav", 3, 2, 9},
    {265, "SFX_open_book.wav", 3, 2, 9},
    {266, "SFX_open_closet01.wav", 3, 2, 9},
    {267, "SFX_open_closet02.wav", 3, 2, 9},
    {268, "SFX_open_drawer.wav", 3, 2, 9},
    {277, "SFX_put_on_shelve.wav", 3, 2, 9},
    {285, "SFX_take_key.wav", 3, 2, 9},
    {291, "SFX_big_stone_slab_away.wav", 3, 2, 9},
    {292, "SFX_big_stone_slab_back.wav", 3, 2, 9},
    {294, "SFX_coins_removed_from_pile.wav", 3, 2, 9},
    {295, "SFX_drop_purse.wav", 3, 2, 9},
    {296, "SFX_insert_coin_in_slot.wav", 3, 2, 9},
    {297, "SFX_insert_coin_in_slot_candle_out.wav", 3, 2, 9},
    {298, "SFX_open_engraved_door.wav", 3, 2, 9},
    {299, "SFX_pick_up_tombstone.wav", 3, 2, 9},
    {300, "SFX_pull_slot_machine_lever.wav", 3, 2, 9},
    {301, "SFX_put_vanity_case.wav", 3, 2, 9},
    {302, "SFX_return_and_take_coin.wav", 3, 2, 9},
    {303, "SFX_rip_open_pocket.wav", 3, 2, 9},
    {304, "SFX_slot_machine_win.wav", 3, 2, 9},
    {305, "SFX_take_drivers_license.wav", 3, 2, 9},
    {306, "SFX_take_saw.wav", 3, 2, 9},
    {307, "SFX_take_vanity_case.wav", 3, 2, 9},
    {308, "SFX_velcro_take_card.wav", 3, 2, 9},
    {309, "SFX_gun_shot01.wav", 3, 2, 9},
    {310, "SFX_gun_shot02.wav", 3, 2, 9},
    {311, "SFX_gun_shot03.wav", 3, 2, 9},
    {312, "SFX_gun_shot04.wav", 3, 2, 9},
    {315, "SFX_take_shovel.wav", 3, 2, 9},
    {316, "SFX_door_open01.wav", 3, 2, 9},
    {317, "SFX_door_open02.wav", 3, 2, 9},
    {318, "SFX_door_close01.wav", 3, 2, 9},
    {319, "SFX_door_close02.wav", 3, 2, 9},
    {320, "SFX_body_bag_fall.wav", 3, 2, 9},
    {321, "SFX_close_microwave_door.wav", 3, 2, 9},
    {322, "SFX_close_oven.wav", 3, 2, 9},
    {323, "SFX_cut_bag_with_knife.wav", 3, 2, 9},
    {324, "SFX_cut_rope.wav", 3, 2, 9},
    {325, "SFX_door_lock.wav", 3, 2, 9},
    {326, "SFX_gas_leaking.wav", 3, 2, 9},
    {327, "SFX_kick_door01.wav", 3, 2, 9},
    {328, "SFX_kick_door02.wav", 3, 2, 9},
    {329, "SFX_kick_door03.wav", 3, 2, 9},
    {330, "SFX_kick_door04.wav", 3, 2, 9},
    {331, "SFX_kick_door05.wav", 3, 2, 9},
    {332, "SFX_kick_door_break_down.wav", 3, 2, 9},
    {333, "SFX_move_painting.wav", 3, 2, 9},
    {334, "SFX_open_microwave_door.wav", 3, 2, 9},
    {335, "SFX_open_oven.wav", 3, 2, 9},
    {336, "SFX_pull_lever.wav", 3, 2, 9},
    {337, "SFX_replace_painting.wav", 3, 2, 9},
    {338, "SFX_run_away.wav", 3, 2, 9},
    {339, "SFX_key_off_strap.wav", 3, 2, 9},
    {340, "SFX_switch_light.wav", 3, 2, 9},
    {341, "SFX_take_knife.wav", 3, 2, 9},
    {342, "SFX_turn_rotary_switch.wav", 3, 2, 9},
    {343, "SFX_crane_lever.wav", 3, 2, 9},
    {344, "SFX_open_crane_door.wav", 3, 2, 9},
    {346, "SFX_blow_powder.wav", 3, 2, 9},
    {347, "SFX_car_door_close.wav", 3, 2, 9},
    {348, "SFX_car_door_open.wav", 3, 2, 9},
    {349, "SFX_car_trunk_open.wav", 3, 2, 9},
    {350, "SFX_close_car_trunk.wav", 3, 2, 9},
    {351, "SFX_close_metal_door.wav", 3, 2, 9},
    {352, "SFX_open_airbag.wav", 3, 2, 9},
    {353, "SFX_open_glove_compartment.wav", 3, 2, 9},
    {354, "SFX_put_male_dummy.wav", 3, 2, 9},
    {355, "SFX_take_male_dummy.wav", 3, 2, 9},
    {356, "SFX_wicker_trunk_open.wav", 3, 2, 9},
    {359, "SFX_movie_start_effect.wav", 3, 2, 9},
    {361, "SFX_church_door_close.wav", 3, 2, 9},
    {362, "SFX_church_door_open.wav", 3, 2, 9},
    {363, "SFX_cylinders_rotate.wav", 3, 2, 9},
    {364, "SFX_grunt01.wav", 3, 2, 9},
    {365, "SFX_grunt02.wav", 3, 2, 9},
    {366, "SFX_grunt03.wav", 3, 2, 9},
    {369, "SFX_sword_hit_wood.wav", 3, 2, 9},
    {370, "SFX_door_open01_echo.wav", 3, 2, 9},
    {371, "SFX_door_open02_echo.wav", 3, 2, 9},
    {372, "SFX_door_close01_echo.wav", 3, 2, 9},
    {373, "SFX_door_close02_echo.wav", 3, 2, 9},
    {376, "SFX_effect_376.wav", 3, 2, 9},
    {386, "SFX_effect_386.wav", 3, 2, 9},
    {392, "SFX_take_fishing_equipment.wav", 3, 2, 9},
    {393, "SFX_insert_glass_stopper.wav", 3, 2, 9},
    {394, "SFX_open_grill_door.wav", 3, 2, 9},
    {395, "SFX_underwater_metal_hatch_open.wav", 3, 2, 9},
    {396, "SFX_underwater_metal_box_taken.wav", 3, 2, 9},
    {397, "SFX_metal_box_open.wav", 3, 2, 9},
    {398, "SFX_put_metal_case.wav", 3, 2, 9},
    {399, "SFX_jump_into_water.wav", 3, 2, 9},
    {400, "07_line_ready.wav", 3, 2, 9},
    {402, "07_pick_up.mp3", 3, 2, 9},
    {404, "07_line_hang_up.mp3", 3, 2, 9},
    {405, "07_line_ringing_start.mp3", 3, 2, 1},
    {409, "07_line_busy.mp3", 3, 2, 9},
    {410, "07_line_ringing_loop.mp3", 3, 2, 1},
    {415, "BGR_MUS_drakmor.wav", 3, 2, 9},
    {416, "BGR_MUS_drakmor_defuse_or_die.wav", 3, 2, 9},
    {417, "BGR_MUS_drakmor_correct_cutted.wav", 3, 2, 9},
    {418, "BGR_MUS_church.wav", 3, 2, 9},
    {419, "BGR_MUS_diner_finds_body.wav", 3, 2, 9},
    {420, "BGR_MUS_diner_gas_leaking.wav", 3, 2, 9},
    {421, "BGR_MUS_diner_searching.wav", 3, 2, 9},
    {422, "BGR_MUS_finds_body_in_trunk.wav", 3, 2, 9},
    {423, "BGR_MUS_finds_drug_abuse_body.wav", 3, 2, 9},
    {424, "BGR_MUS_finds_legless_body.wav", 3, 2, 9},
    {426, "BGR_MUS_finds_steeple_body.wav", 3, 2, 9},
    {427, "BGR_MUS_427.wav", 3, 2, 9},
    {428, "BGR_MUS_428.wav", 3, 2, 9},
    {429, "BGR_MUS_production_office.wav", 3, 2, 9},
    {430, "BGR_MUS_production_office_suspense.wav", 3, 2, 9},
    {433, "BGR_MUS_soundstage.wav", 3, 2, 9},
    {436, "BGR_MUS_crane_action_scene.wav", 3, 2, 9},
    {437, "BGR_MUS_GRAVEYARD.wav", 3, 2, 9},
    {438, "BGR_MUS_GRAVEYARD_ACTION_SEQUENCE.wav", 3, 2, 9},
    {440, "BGR_MUS_STEEPLE.wav", 3, 2, 9},
    {443, "SFX_bomb_explosion.wav", 3, 2, 9},
    {444, "phone_dialing.mp3", 3, 2, 1},
    {117, "GL_Tel_117.wav", 5, 2, 9},
    {118, "GL_Tel_118.wav", 5, 2, 9},
    {119, "GL_Tel_119.wav", 5, 2, 9},
    {120, "GL_Tel_120.wav", 5, 2, 9},
    {121, "GL_Tel_121.wav", 5, 2, 9},
    {122, "GL_Tel_122.wav", 5, 2, 9},
    {123, "GL_Tel_123.wav", 5, 2, 9},
    {124, "GL_Tel_124.wav", 5, 2, 9},
    {125, "GL_Tel_125.wav", 5, 2, 9},
    {126, "GL_Tel_126.wav", 5, 2, 9},
    {127, "GL_Tel_127.wav", 5, 2, 9},
    {128, "GL_Tel_128.wav", 5, 2, 9},
    {129, "GL_Tel_129.wav", 5, 2, 9},
    {130, "GL_Tel_130.wav", 5, 2, 9},
    {131, "GL_Tel_131.wav", 5, 2, 9},
    {132, "GL_Tel_132.wav", 5, 2, 9},
    {179, "GL_Tel_179.wav", 5, 2, 9},
    {180, "GL_Tel_180.wav", 5, 2, 9},
    {188, "GL_Tel_188.wav", 5, 2, 9},
};
const int kGlobalSoundCount = static_cast<int>(sizeof kGlobalSounds / sizeof kGlobalSounds[0]);

const aGlobalCursor kGlobalCursors[14] = {
    {1, "ACURIDLE.tga"},   {2, "ACUR_hotspot.tga"}, {3, "ACUR_DRAG_LR.tga"},      {4, "ACUR_DRAG_UD.tga"},
    {5, "ACUR_DRAG.tga"},  {6, "ACUR_ACTION.tga"},  {7, "ACUR_ACTION_OBJECT.tga"}, {8, "ACUR_BACK.tga"},
    {9, "ACURIDLE.tga"},   {10, "ACUR_TAKE.tga"},   {11, "ACUR_ZOOM.tga"},         {12, "ACUR_READ.tga"},
    {13, "menu_idle.tga"}, {14, "menu_action.tga"},
};

const aGlobalActor kGlobalActors[9] = {
    {5001, 0x32000001}, {5028, 0x32000006}, {5029, 0x32000007}, {5030, 0x32000008}, {5031, 0x32000009},
    {5033, 0x3200000c}, {5034, 0x3200000b}, {5035, 0x3200000d}, {5036, 0x3200000e},
};

const aZoneNameTable& aGameZone_GL::ModelNames() const { return kModels; }

int aGameZone_GL::GameInit() {
    // Collision space 2, the only one: every space makes it current again.
    AddColSpa(2, 1, 2);
    SetColSpa(2);

    for (int page : kPages) AddPuz(page, "", 2, 0, 0, 800, 600, 65535);

    for (const aGlobalCursor& c : kGlobalCursors) CurAdd(c.id, c.file, 3, 1, 3, GetArtCursor() ? 102 : 101);

    // The player and the companions, shown, so that the settings below reach their characters.
    for (const aGlobalActor& a : kGlobalActors) AddActor(a.object, a.instance);
    ActorSetReactionAngle(kPlayer, 180.0f);
    ActorSetWatchArea(kPlayer, 40.0f, 40.0f);
    ActorAddDefaultMove(kPlayer, 0x31000006, 0);
    for (int slot = 0; slot < 5; ++slot) ActorAddDefaultMove(kPlayer, slot, 0x310000d2 + slot, 1.0f, 100.0f, 0);
    ActorSetDefaultMoveTime(kPlayer, 5000);
    for (int companion : {5033, 5034, 5035, 5036}) ActorSetMoverMode(companion, 3);
    ObjPreSho(kPlayer, 0);
    SwitchAutoActor(kPlayer, 0);
    AddObj(5032, 0);
    ObjAddPre(5032);
    ObjPreAdd3D(5032, 0, 0x3200000a, 10000, 0, kAll);

    // The key object: key presses anywhere reach its callbacks.
    AddObj(kKeyObject, 0);
    ObjAddAcc(kKeyObject, 0x20000000, 0, 0, 0, 0, 1, 0, 0, 0, 10000, 0, kAll);
    for (int page : {9002, 9003, 9005}) AccAddLoc(kKeyObject, 0, 10000, page, page);

    // The action icon: open, view, talk, take, action. Each is a frame animation (one looping
    // frame of a tga picture, redrawn in full when shown or hidden, as the spaces' animations
    // are), so that the spaces' binding of the global animations to their views carries it
    // there; the picture pages above those views do not show it.
    AddObj(kActionIcon, 0);
    static const char* const kIcons[5] = {"AICON_open", "AICON_view", "AICON_talk", "AICON_take", "AICON_action"};
    constexpr int kTga = 2, kFullRedraw = 9, kLoop = 4;
    for (int p = 0; p < 5; ++p) {
        ObjAddPre(kActionIcon);
        ObjPreAddAni(kActionIcon, p, 0, kIcons[p], kTga, 720, 520, 65535, kFullRedraw, 1, 10.0f, kLoop, 1, 0, kAll);
    }

    // The holders of the choice sequences, the generic menu, the bag and the held object.
    AddObj(kChoiceHolder, 0);
    ObjAddPre(kChoiceHolder);
    ObjPreAddSed(kChoiceHolder, 0, 65555, 0, kAll);
    SedSetFon(kChoiceHolder, kFont);
    AddObj(kMenuHolder, 0);
    ObjAddPre(kMenuHolder);
    ObjPreAddGme(kMenuHolder, 0, 65535, 9001, 9001);
    AddObj(kBagObject, 0);
    ObjAddPre(kBagObject);
    ObjPreAddBag(kBagObject, 0, 65535, 9002, 9002);
    AddObj(5017, 0);
    ObjAddPre(5017);
    ObjPreAddImg(5017, 0, "OBJ_000A.tga", 1, 0, 0, 65535, 9003, 9003);

    // The loading screen.
    AddObj(5018, 0);
    ObjAddPre(5018);
    ObjPreAddImg(5018, 0, "loading.bmp", 9, 0, 0, 65535, 9602, 9602);

    // Three debug lines and the text line the spaces share.
    AddObj(5024, 0);
    for (int line = 0; line < 3; ++line) {
        ObjAddPre(5024);
        ObjPreAddTxt(5024, line, "", 10, 10 + 20 * line, kFont, 255, 255, 0, -1, -1, -1, 65535, 0, kAll);
    }
    AddObj(kTextLine, 0);
    ObjAddPre(kTextLine);
    ObjPreAddTxt(kTextLine, 0, "", 50, 570, kFont, 0, 0, 0, 255, 255, 255, 65535, 0, kAll);
    ObjPreSho(kTextLine, 0);
    // The subtitles of the dialogue lines, on their own page: an upper and a lower line at the
    // bottom of the screen, white without a background; a one-line subtitle uses the lower one.
    AddObj(aDialog::kSubtitleObject, 0);
    for (int line = 0; line < 2; ++line) {
        ObjAddPre(aDialog::kSubtitleObject);
        ObjPreAddTxt(aDialog::kSubtitleObject, line, "", 100, 520 + 30 * line, kFont, 255, 255, 255, -1, -1, -1, 65535,
                     aDialog::kSubtitlePage, aDialog::kSubtitlePage);
    }

    // The inventory objects; their names come from the language file of object names.
    for (int id = kFirstInventoryObject; id <= kLastInventoryObject; ++id) {
        char icon[16];
        std::snprintf(icon, sizeof icon, "OBJ_%03d", id - 5000);
        AddObj(id, 0, icon, icon, 2);
    }
    for (int k = 0; k < 3; ++k) {
        AddObj(5179 + k, 0);
        ObjAddPre(5179 + k);
        ObjPreAdd3D(5179 + k, 0, 0x32000021 + k, 10000, 0, kAll);
    }

    // The telephone keypad, the disc message, the credits and the chapter screens.
    AddObj(kTelephoneKeypad, 0);
    ObjAddPre(kTelephoneKeypad);
    ObjPreAddImg(kTelephoneKeypad, 0, "phone_keypad.tga", 1, 0, 0, 65535, 9691, 9692);
    AddObj(kDiscMessage, 0);
    ObjAddPre(kDiscMessage);
    ObjPreAddTxt(kDiscMessage, 0, "", 300, 280, kFont, 255, 255, 255, -1, -1, -1, 65535, 9600, 9600);
    AddObj(kCreditPages, 0);
    for (int p = 0; p < 4; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "credits%02d.bmp", p + 1);
        ObjAddPre(kCreditPages);
        ObjPreAddImg(kCreditPages, p, name, 9, 0, 0, 65535, 9610, 9610);
    }
    AddObj(kChapterScreens, 0);
    for (int p = 0; p < 24; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "chapter%02d.bmp", p);
        ObjAddPre(kChapterScreens);
        ObjPreAddImg(kChapterScreens, p, name, 9, 0, 0, 65535, 9693, 9693);
    }

    for (int i = 0; i < kGlobalSoundCount; ++i) {
        const aGlobalSound& s = kGlobalSounds[i];
        SouAdd(s.id, s.file, s.kind, 2, s.storage, s.chunk);
    }

    // Story variables, all 0: bytes 1-32, dwords 33-36, byte 37, dwords 38-40, bytes 41-49.
    for (int v = 1; v <= 32; ++v) VarDefByte(v, 0);
    for (int v = 33; v <= 36; ++v) VarDefDwrd(v, 0);
    VarDefByte(37, 0);
    for (int v = 38; v <= 40; ++v) VarDefDwrd(v, 0);
    for (int v = 41; v <= 49; ++v) VarDefByte(v, 0);
    return 1;
}

int aGameZone_GL::GameSoundEnd(aEvent e) {
    if (!SoundEndedByItself(e.p3)) return 0;
    const int progress = VarGetByte(AVAR_PROGRESS);
    auto set = [&](int id) { return VarGetByte(id) != 0; };
    switch (e.p1) {
        case 444: SouPla(405, 1); break;
        case 405: PlayHintDialogue(); break;
        case 124: case 125: case 188: SouPla(409, 2); break;
        case 126:
            if (progress >= 5 && progress <= 8) SouPla(set(7) && !set(8) ? 131 : 132, 1);
            else if (progress == 9 || progress == 10) SouPla(180, 1);
            else if (progress <= 4) {
                if (set(4) && !set(3) && !set(5)) SouPla(127, 1);
                else if (set(3) && set(4) && set(5)) SouPla(129, 1);
                else if (set(3) || set(4) || set(5)) SouPla(128, 1);
            }
            break;
        case 130:
            ObjPreHid(kTelephoneKeypad);
            LocSetDeAct(9691);
            LocSetDeAct(9692);
            break;
        case 179:
            ObjSetAccOn(75003);
            EpiUseCal(1, 7010100);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_GL::GameSeduction(aEvent e) {
    // The game menu's last row ends the game.
    if (e.p1 == ASEDUCTIONEVENT_USEROUT && e.p2 == kQuitNode && e.p4 == kQuitRow) {
        GameQuit();
        return 0;
    }
    if (e.p1 != ASEDUCTIONEVENT_USER) return 0;
    if (e.p4 == 27) {
        SedSto();
        return 0;
    }
    // A row of the game menu's lists of save slots (choice i names slot i).
    if (e.p2 == kSaveNode && e.p4 == kSaveRow) {
        GameSave(e.p3);
        return 0;
    }
    // A slot that holds no save, or one that cannot be read, opens the game menu again: the game
    // goes on as it was.
    if (e.p2 == kLoadNode && e.p4 == kLoadRow) {
        if (!GameLoad(e.p3)) SedSta(kMenuSequence);
        return 0;
    }
    // A preference row: switched, then the game menu shows it anew.
    if (e.p2 == kMenuSequence && e.p4 == kPreferenceRow)
        for (const aPreferenceRow& row : kPreferenceRows)
            if (e.p3 == row.target) {
                GamePreSet(row.word, row.value);
                SedSta(kMenuSequence);
                return 0;
            }
    if (e.p4 != 666) return 0;
    const int location = GetLocAct();
    switch (e.p3) {
        case 3:
            if (location >= 30051 && location <= 30060) return 0;
            SedSto();
            SedSta(kMenuSequence);
            break;
        case 4:
            if (!PhoneAllowedHere()) return 0;
            SedSto();
            SedSta(kPhoneSequence);
            break;
        case 5:
            SedSto();
            SedSta(kBagSequence);
            break;
        case 6:
            SedSto();
            SedSta(kTopicSequence);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_GL::GameTimer(aEvent e) {
    switch (e.p1) {
        case 29:  // a chapter screen that had to wait: try again
            TimSto(29);
            if (VarGetByte(28) >= 100) StartChapterOrHint(VarGetByte(28));
            break;
        case 30:  // the hint reminder has run its time
            TimSto(30);
            break;
        default: break;
    }
    return 0;
}
