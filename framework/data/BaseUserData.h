#pragma once
// Base of every persistent user-data block: a dirty flag, its observers by scope, and the hooks
// the store runs (first creation, every load, pause, quit).
#include <string>
#include <vector>

#include "framework/data/ObserverProvider.h"
#include "platform/SaveJson.h"

namespace gatehold {

// Declares the type name a block is stored under.
#define GATEHOLD_BLOCK(Name)                        \
public:                                             \
    static constexpr const char* kTypeName = #Name; \
                                                    \
private:

class BaseUserData : public IObservable {
public:
    ~BaseUserData() override = default;

    bool dirty = false;
    ObserverProvider provider;

    // Runs once, when the store makes the block because it has no save file.
    virtual void OnInit() { dirty = true; }
    // Runs after every load and after OnInit.
    virtual void OnLoad() {}
    virtual void OnPause() {}
    virtual void OnQuit() {}
    // The settings assets the block judges its saved objects by that are not available now
    // (their resource paths). The store neither trusts such a block's pruning nor writes it.
    virtual std::vector<std::string> MissingAssets() const { return {}; }

    // Clears `dirty` and writes the block now. Only this and SaveAndNotify clear the flag.
    void Save();
    void SaveAndNotify(const Scopes& scopes);
    void Notify(const Scopes& scopes) { provider.Notify(this, scopes); }
    // Registers the observer, then calls it once at once with the scopes as passed.
    void Subcribe(IObserver* observer, const Scopes& scopes = {}) { Subcribe(observer, false, scopes); }
    void Subcribe(IObserver* observer, bool first, const Scopes& scopes);
    void Unsubcribe(IObserver* observer) { provider.Unsubcribe(observer); }

    // The saved form: the block's members plus "$type".
    virtual const char* BlockTypeName() const = 0;
    virtual platform::SaveJson::Value ToSaveValue() const = 0;
    // Throws SaveFormatError when the value does not fit the block.
    virtual void FromSaveValue(const platform::SaveJson::Value& value) = 0;
};

}  // namespace gatehold
