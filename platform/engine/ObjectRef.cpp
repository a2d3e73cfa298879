/*
 * Holds object paths read from JSON until their tree is complete, then binds them. ReadJson queues
 * a reference in the innermost frame, opened by BeginTree; EndTree closes that frame and resolves
 * each entry against the root. The frames keep plain pointers, so copying, assigning and
 * destroying a reference all update them.
 */
#include "platform/engine/ObjectRef.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {
namespace {
// One list of pending references per tree being built, innermost last.
struct State {
    std::vector<std::vector<ObjectRefBase*>> frames;
};
State& S() { return EngineScopedState<State>(); }
}  // namespace

// Only the address is queued here, since the derived part is not built yet; Bind runs on the copy
// later, from EndTree.
ObjectRefBase::ObjectRefBase(const ObjectRefBase& other) : path_(other.path_), where_(other.where_) {
    ObjectRefResolver::EnqueueBeside(&other, this);
}

ObjectRefBase& ObjectRefBase::operator=(const ObjectRefBase& other) {
    if (this == &other) return *this;
    path_ = other.path_;
    where_ = other.where_;
    // The old place in a frame goes first: this reference may wait in a different tree from the
    // one `other` waits in.
    ObjectRefResolver::Forget(this);
    ObjectRefResolver::EnqueueBeside(&other, this);
    return *this;
}

ObjectRefBase::~ObjectRefBase() { ObjectRefResolver::Forget(this); }

void ObjectRefBase::ClearPath() {
    path_.clear();
    ObjectRefResolver::Forget(this);
}

nlohmann::json ObjectRefBase::WriteJson() const { return path_.empty() ? nlohmann::json() : nlohmann::json(path_); }

void ObjectRefBase::ReadJson(const nlohmann::json& j, const std::string& where) {
    if (j.is_null()) {
        path_.clear();
        Bind(nullptr);
        return;
    }
    if (!j.is_string()) throw JsonReadError(where + ": expected the path of an object (text)");
    path_ = j.get<std::string>();
    where_ = where;
    Bind(nullptr);
    if (!path_.empty()) ObjectRefResolver::Enqueue(this);
}

bool ObjectRefBase::ResolveAgainst(GameObject& root) {
    // An empty path is a valid none, not a failure, so EndTree logs nothing for it.
    if (path_.empty()) {
        Bind(nullptr);
        return true;
    }
    GameObject* target = path_ == "." ? &root : root.Find(path_);
    Bind(target);
    return target != nullptr;
}

void ObjectRefResolver::BeginTree() { S().frames.emplace_back(); }

void ObjectRefResolver::EndTree(GameObject* root) {
    auto& frames = S().frames;
    if (frames.empty()) return;
    // The frame is taken off even when there is no root, which keeps BeginTree and EndTree paired;
    // its references then stay none, as ReadJson left them.
    std::vector<ObjectRefBase*> pending = std::move(frames.back());
    frames.pop_back();
    if (!root) return;
    for (ObjectRefBase* ref : pending) {
        if (!ref->ResolveAgainst(*root))
            Log::Error(ref->where_ + ": no object at path \"" + ref->Path() + "\" under '" + root->Name() + "'");
    }
}

void ObjectRefResolver::Enqueue(ObjectRefBase* ref) {
    auto& frames = S().frames;
    // Outside a tree build (a value read by code) there is no root to resolve against.
    if (frames.empty()) {
        Log::Error(ref->where_ + ": an object path can only be resolved inside a prefab or scene");
        return;
    }
    frames.back().push_back(ref);
}

// Searches every frame, as a reference of an outer tree can go away while an inner one is being
// built.
void ObjectRefResolver::Forget(ObjectRefBase* ref) {
    for (auto& frame : S().frames) std::erase(frame, ref);
}

// Does nothing when the original is not waiting: the copy's target then comes from the derived
// class's own copying.
void ObjectRefResolver::EnqueueBeside(const ObjectRefBase* original, ObjectRefBase* copy) {
    for (auto& frame : S().frames) {
        if (std::find(frame.begin(), frame.end(), original) == frame.end()) continue;
        if (std::find(frame.begin(), frame.end(), copy) == frame.end()) frame.push_back(copy);
        return;
    }
}

}  // namespace gatehold::platform
