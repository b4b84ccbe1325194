// Scripted objects: a script has a list of states, each a set of its member functions that the
// registry calls when the state is entered and on every update. Script classes are made by name
// through registered factories.
#pragma once

#include "engine3d/globals/tarray.h"
#include "engine3d/script/scriptcommands.h"

class TScript;
using TScriptCallback = void (TScript::*)();

// Callback roles by position.
enum TScriptStateCallback {
  scUpdateFirst = 0,
  scUpdateThird = 1,
  scEnter = 2,
  scUpdateSecond = 3,
  scUnused = 4,
};

struct TScriptState {
  TScriptCallback callbacks[5] = {};
};

class TScript : public TScriptCommands {
 public:
  TScript() = default;
  // Takes the script out of the active list, then releases the state list and the buffer.
  virtual ~TScript();

  int state = 0;
  TArray<TScriptState> states;
};

class TScriptClassRegister {
 public:
  TScriptClassRegister() = default;
  TScriptClassRegister(const TScriptClassRegister&) = default;
  TScriptClassRegister& operator=(const TScriptClassRegister&) = default;
  virtual TScript* CreateScript() = 0;

  char name[32] = {};  // filled by the derived class

 protected:
  ~TScriptClassRegister() = default;
};

class TScriptRegisterMng {
 public:
  // The script of the first class registered under name (case-sensitive); null when none.
  TScript* Create(const char* name);
  // Sets the state, calls its enter callback and appends the script to the active list (again
  // when it is there already). A null script does nothing. A state outside the script's list
  // calls nothing; the script is active all the same and skipped by Update while it stays so.
  void Run(TScript* script, int state);
  // For each active script (scripts started meanwhile included): the callbacks 0, 3 and 1 of
  // its current state, taken once before the first of them runs.
  void Update();
  // Takes every entry of the script out of the active list.
  static void Stop(TScript* script);

  static TArray<TScriptClassRegister*> aScriptClass;
  static TArray<TScript*> aActiveScript;

 private:
  static int updating_;
};

extern TScriptRegisterMng aScriptRegisterMng;
extern TScriptRegisterMng* const pScriptRegisterMng;
