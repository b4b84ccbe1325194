// Script registry and states.
#include "engine3d/script/scriptbase.h"

#include <cstring>
#include <initializer_list>

// Creates scripts by class name and drives their states. Run calls the enter callback of the given
// state and lists the script; Update then calls up to three update callbacks per listed script
// until Stop, or the script's destructor, takes it out. The lists are static and shared, and
// updating_ tells Stop whether a pass is using the active one.
__attribute__((init_priority(2040))) TArray<TScriptClassRegister*> TScriptRegisterMng::aScriptClass;
__attribute__((init_priority(2041))) TArray<TScript*> TScriptRegisterMng::aActiveScript;
int TScriptRegisterMng::updating_ = 0;
TScriptRegisterMng aScriptRegisterMng;
TScriptRegisterMng* const pScriptRegisterMng = &aScriptRegisterMng;

TScript::~TScript() {
  TScriptRegisterMng::Stop(this);
  states.Free();
}

TScript* TScriptRegisterMng::Create(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < aScriptClass.count; ++i) {
    TScriptClassRegister* r = aScriptClass[i];
    if (r && std::strncmp(r->name, name, sizeof r->name) == 0 && std::strlen(name) < sizeof r->name)
      return r->CreateScript();
  }
  return nullptr;
}

void TScriptRegisterMng::Run(TScript* script, int newState) {
  if (!script) return;
  script->state = newState;
  if (newState >= 0 && newState < script->states.count) {
    const TScriptCallback enter = script->states[newState].callbacks[scEnter];
    if (enter) (script->*enter)();
  }
  aActiveScript.Add(script);
}

void TScriptRegisterMng::Update() {
  ++updating_;
  for (int i = 0; i < aActiveScript.count; ++i) {
    TScript* script = aActiveScript[i];
    if (!script || script->state < 0 || script->state >= script->states.count) continue;
    // A copy, so a callback that changes the state or the states list does not affect the
    // remaining roles of this pass.
    const TScriptState record = script->states[script->state];
    for (int role : {scUpdateFirst, scUpdateSecond, scUpdateThird}) {
      const TScriptCallback callback = record.callbacks[role];
      if (!callback) continue;
      (script->*callback)();
      // Compares pointers only, since the script may be freed already; Stop has then nulled the
      // slot.
      if (aActiveScript[i] != script) break;  // the script was destroyed or stopped meanwhile
    }
  }
  // Only the outermost Update closes the gaps, because an outer pass still relies on its index.
  if (--updating_ == 0) {
    int kept = 0;
    for (int i = 0; i < aActiveScript.count; ++i)
      if (aActiveScript[i]) aActiveScript[kept++] = aActiveScript[i];
    aActiveScript.count = kept;
  }
}

void TScriptRegisterMng::Stop(TScript* script) {
  int kept = 0;
  for (int i = 0; i < aActiveScript.count; ++i) {
    if (aActiveScript[i] == script) {
      if (updating_) aActiveScript[i] = nullptr;  // Update closes the gaps when it ends
      continue;
    }
    if (!updating_) aActiveScript[kept++] = aActiveScript[i];
  }
  if (!updating_) aActiveScript.count = kept;
}
