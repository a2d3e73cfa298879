#pragma once
// Identity and lifetime of engine objects. A destroyed object reads as none through every Ref
// that still names it, the way the engine's destroyed objects compare equal to null.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace gatehold::platform {

struct LifeToken {
    bool destroyed = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return life_->destroyed; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // Counts every object destroyed in this process: while it stays the same, no Ref has turned
    // to none.
    static uint64_t Destructions() { return destructions_; }

    // The type name each game type states for itself (used in object names and logs).
    virtual const char* TypeName() const { return "Object"; }

protected:
    void MarkDestroyed() {
        life_->destroyed = true;
        ++destructions_;
    }

private:
    friend class Engine;
    static inline uint64_t destructions_ = 0;
    int32_t instanceId_;
    std::shared_ptr<LifeToken> life_;
};

// A moment of the count of destructions: while it is still that moment (Quiet), nothing has been
// destroyed since, so whatever was found alive at the mark still lives and a Ref of it needs no
// look at its life. Unmarked (as made, or after Forget) it is never quiet.
class DestructionMark {
public:
    bool Quiet() const { return at_ == Object::Destructions(); }
    void Mark() { at_ = Object::Destructions(); }
    void Forget() { at_ = kNever; }

private:
    static constexpr uint64_t kNever = ~uint64_t{0};
    uint64_t at_ = kNever;
};

// A reference to an object or component that reads as none once it has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : std::shared_ptr<LifeToken>()) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Token()) {}

    T* Get() const { return (ptr_ && life_ && !life_->destroyed) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two refs are equal when they name the same live object, or are both none. The life token
    // is the object's identity: a base and a derived pointer to one object may differ in address.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return LiveToken() == other.LiveToken();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // The pointer as stored, alive or not: for identity only, never to dereference.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& Token() const { return life_; }
    const LifeToken* LiveToken() const { return Get() ? life_.get() : nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace gatehold::platform
