/*
 * Runs scripted zones and chapters inside the application and turns their callbacks into text
 * lines in one global log, which the tests read back. SetUp empties that log; the building helpers
 * register zones, chapters, locations, colliders and objects with the application's handlers.
 * Frame sends contacts through the event queue, and Slot picks out the lines they caused. Order
 * matters: a zone must be registered before a chapter lists it, and must be current before a
 * location is made in it.
 */
#include "framework_fixture.h"

#include <filesystem>

#include "game/engine/3d/W3d.h"
#include "game/engine/application/aGame.h"

std::vector<std::string> gFrameworkLog;

int ScriptZone::Note(const std::string& slot) {
    gFrameworkLog.push_back(std::to_string(id) + ":" + slot);
    return answer;
}

// Leaves p4 out of the line. Zone 5 entering location 100 logs "5:GameLocationeEnter:100:0:0:0".
int ScriptZone::Note(const std::string& slot, const aEvent& e) {
    gFrameworkLog.push_back(std::to_string(id) + ":" + slot + ":" + std::to_string(e.p1) + ":" +
                            std::to_string(e.p2) + ":" + std::to_string(e.p3) + ":" + std::to_string(e.p5));
    return answer;
}

int ScriptChapter::GameSetEpizode(aEvent e) {
    gFrameworkLog.push_back("chapter " + std::to_string(id) + ":GameSetEpizode:" + std::to_string(e.p1));
    return 1;
}

void FrameworkTest::SetUp() {
    SpineTest::SetUp();
    ResetActionTable();
    gFrameworkLog.clear();
}

ScriptZone* FrameworkTest::Zone(int id, int loadFrom) {
    auto* zone = new ScriptZone;
    // Zone 22 gets the folder "SY"; the others are named after their id, so zone 5 gets "Z5".
    const std::string dir = id == 22 ? "SY" : "Z" + std::to_string(id);
    zone->Init(id, "zone", dir.c_str(), loadFrom, id >= 21 ? 2 : 1);
    app->GetZoneHandler()->zones.Add(zone);
    return zone;
}

void FrameworkTest::ActiveZoneAndGlobalSpace() {
    Zone(21);
    Zone(5)->answer = kEventHandled;
    app->GetZoneHandler()->SetZone(5);
}

ScriptChapter* FrameworkTest::Chapter(int id, std::vector<int> zoneIds) {
    auto* chapter = new ScriptChapter;
    chapter->Init(id, "chapter", 1);
    aZoneHandler* zh = app->GetZoneHandler();
    // Looks the zones up by id, so Zone must have been called for each of them first.
    for (int z : zoneIds) chapter->AddZone(zh->GetZonePtr(z));
    zh->chapters.Add(chapter);
    return chapter;
}

int FrameworkTest::SaveTestWorld() {
    W3dSetTables({{kW3dSourceBase + 1, 3, "data/none.a3a"}},
                 {{kW3dInstanceBase + 1, 3, kW3dSourceBase + 1, "first"}, {kW3dInstanceBase + 2, 3, kW3dSourceBase + 1, "second"}});
    std::filesystem::create_directories(dir_ / "DATA" / "SAVE");
    Zone(21);
    Zone(5);
    Zone(6);
    Zone(22);
    Chapter(3, {5, 22});
    Chapter(4, {6});
    // The answer is kept before SetZone runs, since callers check the chapter's entry and not the
    // zone change.
    const int entered = Events()->GameSetEpizode(aEvent(kCauseChapter, 3));
    app->GetZoneHandler()->SetZone(5);
    return entered;
}

aLocation* FrameworkTest::Location(int id, int type, bool active) {
    // A location binds the collision space of the space that creates it.
    aCollisionHandler* ch = app->GetCollisionHandler();
    // The location belongs to whichever zone is current at the call, so SetZone has to come first.
    const int zone = app->GetZoneHandler()->activeZoneId;
    if (!ch->GetCollisionSpace(zone)) ch->AddCollisionSpace(zone, "");
    Locations()->AddLocation(id, type, 0, 0, 800, 600, 0, 0);
    aLocation* l = Locations()->GetLocationPtr(id);
    if (active) Locations()->SetActive(id, 0);
    return l;
}

M3dCollider* FrameworkTest::Collider(int id, int type, int flags) {
    aCollisionHandler* ch = app->GetCollisionHandler();
    if (!ch->GetCollisionSpace(kSpace)) ch->AddCollisionSpace(kSpace, "");
    ch->SetActiveSpace(kSpace, 0);
    Colliders()->AddColliderSphere(id, flags, 0, 0, 0, 0, 1, type, "test");
    return Colliders()->GetCollider(kSpace, id);
}

void FrameworkTest::ClearColliders() {
    if (aCollisionSpace* cs = app->GetCollisionHandler()->GetCollisionSpace(kSpace)) cs->colliders.colliders.clear();
}

aVisualObjectBejba* FrameworkTest::Character(int objectId, int playerControl) {
    auto* object = new aObject;
    object->id = objectId;
    auto* pres = new aPresentation;
    auto* visual = new aVisualObjectBejba;
    // As the story gives and takes the keys (the key-focus operations).
    if (playerControl) visual->SetKeyFocus();
    else visual->ClearKeyFocus();
    pres->visuals.Add(visual);
    object->presentations.Add(pres);
    app->GetObjectHandler()->objects.Add(object);
    return visual;
}

void FrameworkTest::Frame(std::vector<Contact> contacts, bool actionDown) {
    // Contacts are queued before the dispatch, so they are handled in this same frame; the latch
    // is cleared last, after the callbacks had their chance to see the key.
    for (const Contact& c : contacts)
        Events()->Trigger(kCauseCollision, mainLocation, c.collider, c.actor, 0, 0, c.kind, kSpace);
    aKeyboardMapper::FindAction(kActionAction)->state = actionDown ? 1 : 0;
    Events()->PollInput();
    Events()->DispatchLoop();
    Events()->ClearActionLatch();
}

std::vector<std::string> FrameworkTest::Slot(const std::string& slot) const {
    std::vector<std::string> out;
    for (const std::string& line : gFrameworkLog) {
        // Matches the whole slot name after the first colon, followed by another colon or the end
        // of the line. "GameInit" thus finds "5:GameInit" but not "6:gameDeInit".
        const size_t colon = line.find(':');
        if (line.compare(colon + 1, slot.size() + 1, slot + ":") == 0 || line.substr(colon + 1) == slot)
            out.push_back(line);
    }
    return out;
}
