// Script registry: creation by name, entering states, update order and the active list.
#include "engine3d/script/scriptbase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs scripts through the global pScriptRegisterMng and records their callbacks here in call
// order. Create makes a script by class name, Run enters a state and puts the script on the active
// list, and Update calls the callbacks of the current state. The class list and the active list
// are static and outlive a test, so what one test leaves there would reach the next.
std::vector<std::string> calls;

class Probe : public TScript {
 public:
  explicit Probe(std::string n = "p", int stateCount = 3) : name(std::move(n)) {
    for (int i = 0; i < stateCount; ++i) states.Add(TScriptState());
  }
  void First() { calls.push_back(name + ":first"); }
  void Second() { calls.push_back(name + ":second"); }
  void Third() { calls.push_back(name + ":third"); }
  void Enter() { calls.push_back(name + ":enter"); }
  void Unused() { calls.push_back(name + ":unused"); }
  // Changes the state in the middle of an update, to show whether the remaining callbacks come
  // from the old state or the new one.
  void GoToOne() {
    calls.push_back(name + ":go");
    state = 1;
  }
  void StartOther() {
    calls.push_back(name + ":start");
    // The comma keeps both steps under the if. Clearing the pointer means a later update does not
    // start the same script again.
    if (other) pScriptRegisterMng->Run(other, 0), other = nullptr;
  }
  void DestroyOther() {
    calls.push_back(name + ":destroy");
    delete victim;
    victim = nullptr;
  }
  // The cast turns a Probe method into the base class callback type. That is valid as long as the
  // callback is called on a Probe, as it is here.
  void Set(int s, int role, void (Probe::*f)()) { states[s].callbacks[role] = static_cast<TScriptCallback>(f); }

  std::string name;
  Probe* other = nullptr;
  Probe* victim = nullptr;
};

class Register : public TScriptClassRegister {
 public:
  // The tag becomes the name of each Probe made, which tells two registers with the same class
  // name apart.
  Register(const char* n, std::string tag) : tag_(std::move(tag)) { std::snprintf(name, sizeof name, "%s", n); }
  TScript* CreateScript() override { return new Probe(tag_); }

 private:
  std::string tag_;
};

struct ScriptFixture : ::testing::Test {
  void SetUp() override { calls.clear(); }
  void TearDown() override {
    // The list holds pointers to registers on the test's stack, so it is emptied here. The active
    // list is checked and not cleared, as scripts leave it when they are destroyed.
    TScriptRegisterMng::aScriptClass.count = 0;
    EXPECT_EQ(TScriptRegisterMng::aActiveScript.count, 0);  // every script of a test is gone
  }
};

TEST_F(ScriptFixture, CreateTakesTheFirstClassOfAnExactName) {
  EXPECT_EQ(pScriptRegisterMng->Create("door"), nullptr);  // nothing registered
  Register first("door", "first"), second("door", "second"), other("gate", "gate");
  for (TScriptClassRegister* r : {static_cast<TScriptClassRegister*>(&first), static_cast<TScriptClassRegister*>(&second),
                                  static_cast<TScriptClassRegister*>(&other)})
    TScriptRegisterMng::aScriptClass.Add(r);
  struct Case {
    const char* name;
    const char* made;
  };
  // The match is exact: another case, a mere prefix and the empty name find nothing. Of the two
  // classes called door, the one added first wins.
  const Case cases[] = {{"door", "first"}, {"gate", "gate"}, {"Door", nullptr}, {"doo", nullptr}, {"", nullptr}};
  for (const Case& c : cases) {
    TScript* s = pScriptRegisterMng->Create(c.name);
    if (!c.made) {
      EXPECT_EQ(s, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(static_cast<Probe*>(s)->name, c.made);
    EXPECT_EQ(s->state, 0);
    delete s;
  }
  EXPECT_EQ(pScriptRegisterMng->Create(nullptr), nullptr);
}

TEST_F(ScriptFixture, RunEntersTheStateAndUpdateCallsFirstSecondThird) {
  Probe p;
  p.Set(1, scEnter, &Probe::Enter);
  p.Set(1, scUpdateFirst, &Probe::First);
  p.Set(1, scUpdateSecond, &Probe::Second);
  p.Set(1, scUpdateThird, &Probe::Third);
  p.Set(1, scUnused, &Probe::Unused);
  pScriptRegisterMng->Run(nullptr, 0);
  EXPECT_EQ(TScriptRegisterMng::aActiveScript.count, 0);
  pScriptRegisterMng->Run(&p, 1);
  // The enter callback has already run inside Run, before the first Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"p:enter"}));
  pScriptRegisterMng->Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:enter", "p:first", "p:second", "p:third"}));
}

TEST_F(ScriptFixture, StatesWithoutCallbacksOrOutsideTheListCallNothing) {
  Probe empty("e"), outside("o"), negative("n");
  // A Probe has states 0 to 2, so 3 is one past the end and -1 lies before the start. This
  // callback in state 0 would show up if an invalid number fell back to the first state.
  outside.Set(0, scUpdateFirst, &Probe::First);
  pScriptRegisterMng->Run(&empty, 1);
  pScriptRegisterMng->Run(&outside, 3);
  pScriptRegisterMng->Run(&negative, -1);
  pScriptRegisterMng->Update();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(TScriptRegisterMng::aActiveScript.count, 3);  // all stay active
}

TEST_F(ScriptFixture, ARecordIsTakenOnceAndRunningTwiceUpdatesTwice) {
  Probe p;
  p.Set(0, scUpdateFirst, &Probe::GoToOne);
  p.Set(0, scUpdateThird, &Probe::Third);
  p.Set(1, scUpdateFirst, &Probe::First);
  pScriptRegisterMng->Run(&p, 0);
  pScriptRegisterMng->Update();
  // The first callback switched to state 1, yet the third still comes from state 0, because Update
  // picks the state's record once per script.
  EXPECT_EQ(calls, (std::vector<std::string>{"p:go", "p:third"}));
  calls.clear();
  // A second Run adds a second entry for the same script, so one Update calls it twice.
  pScriptRegisterMng->Run(&p, 1);
  pScriptRegisterMng->Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"p:first", "p:first"}));
}

TEST_F(ScriptFixture, ScriptsStartedOrDestroyedDuringAnUpdate) {
  Probe a("a"), late("late");
  // Made with new because the script a deletes it during the update.
  Probe* doomed = new Probe("doomed");
  a.Set(0, scUpdateFirst, &Probe::StartOther);
  a.Set(0, scUpdateSecond, &Probe::DestroyOther);
  late.Set(0, scUpdateFirst, &Probe::First);
  doomed->Set(0, scUpdateFirst, &Probe::First);
  a.other = &late;
  a.victim = doomed;
  pScriptRegisterMng->Run(&a, 0);
  pScriptRegisterMng->Run(doomed, 0);
  pScriptRegisterMng->Update();
  // The active list starts as a, doomed and gains late at the end. Deleting doomed leaves a, late,
  // so late is still reached in the same Update and doomed is not called.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:destroy", "late:first"}));
  ASSERT_EQ(TScriptRegisterMng::aActiveScript.count, 2);
  EXPECT_EQ(TScriptRegisterMng::aActiveScript[0], &a);
  EXPECT_EQ(TScriptRegisterMng::aActiveScript[1], &late);
}

}  // namespace
