#pragma once
// Tweens: a value moved from a start to an end over a duration along an easing curve, on game or
// real time. A tween starts counting in the frame after it was made (after its delay, if any),
// reads its start value then, and is killed with its target object. The default ease is OutQuad.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold::platform {

class Transform;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    SmoothStep,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction of t in [0, 1], exactly 0 and 1 at the ends; overshoot applies to the Back
// curves.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;

    Ptr SetEase(Ease ease, float overshoot = 1.70158f);
    Ptr SetDelay(double seconds);
    Ptr SetUpdate(bool realtime);  // true: unscaled time
    // Reads the duration given as a speed, in the tween's units a second (degrees for RotateZ):
    // when the tween starts, its duration becomes the distance it has to go over that speed. A
    // tween that knows no distance, or a speed that is not above 0, keeps the duration given.
    Ptr SetSpeedBased(bool speedBased = true);
    Ptr SetTarget(Object* target);
    Ptr OnStart(std::function<void()> fn);
    Ptr OnUpdate(std::function<void()> fn);
    Ptr OnComplete(std::function<void()> fn);
    Ptr OnKill(std::function<void()> fn);

    // Stops the tween; with `complete` it first jumps to the end and runs the completion (not
    // when its target is gone: there is nothing left to move).
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return completed_; }
    double Duration() const { return duration_; }
    double Elapsed() const { return elapsed_; }

    // Built by the factory functions below.
    Tween(double duration, std::function<void()> onBegin, std::function<void(float)> apply);

private:
    friend class Tweens;
    void Advance(double dt);
    void Finish();
    void Begin();
    bool TargetGone() const { return hasTarget_ && !target_; }
    // Runs a callback; a failure is logged with the target's name and the tween goes on.
    void Guarded(const std::function<void()>& fn, const char* what) const;
    std::string Where() const;

    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool realtime_ = false;
    bool speedBased_ = false;
    Ease ease_ = kDefaultEase;
    float overshoot_ = 1.70158f;
    bool hasTarget_ = false;
    Ref<Object> target_;
    int64_t createdFrame_;
    std::function<void()> onBegin_;  // reads the start value
    std::function<void(float)> apply_;  // given the eased fraction
    // The distance from the start value to the end, read after onBegin_; none when unknown.
    std::function<double()> distance_;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
};

class Tweens {
public:
    // A float from `from` to `to`; `setter` receives each value.
    static Tween::Ptr Value(float from, float to, double duration, std::function<void(float)> setter);
    // A float read by `getter` when the tween starts, moved to `to`.
    static Tween::Ptr To(std::function<float()> getter, std::function<void(float)> setter, float to, double duration);
    static Tween::Ptr Move(Transform& transform, Vector3 to, double duration);
    static Tween::Ptr LocalMove(Transform& transform, Vector3 to, double duration);
    static Tween::Ptr MoveX(Transform& transform, float to, double duration);
    static Tween::Ptr MoveY(Transform& transform, float to, double duration);
    static Tween::Ptr Scale(Transform& transform, Vector3 to, double duration);
    // World z rotation in degrees, the shortest way unless `fullTurns`, which turns by the whole
    // difference (720 from 0 is two turns). Its distance, for SetSpeedBased, is the degrees turned.
    static Tween::Ptr RotateZ(Transform& transform, float toDegrees, double duration, bool fullTurns = false);
    // Jumps to `to` along arcs of height `power` (world space).
    static Tween::Ptr Jump(Transform& transform, Vector3 to, float power, int jumps, double duration);
    // Through the points along a Catmull-Rom path, starting at the object's position.
    static Tween::Ptr Path(Transform& transform, std::vector<Vector3> points, double duration, int resolution = 10);

    static size_t ActiveCount();
    static void KillAll(Object* target);

private:
    // Driven by the frame loop; Engine::Reset clears them.
    friend class Engine;
    static void Update();
    static void Reset();
    static Tween::Ptr Add(Tween::Ptr t);
};

// A point on the Catmull-Rom path through `points` at fraction t of its length (exactly the first
// and the last point at the ends).
Vector3 CatmullRomPoint(const std::vector<Vector3>& points, float t, int resolution = 10);

// The same path sampled once, for a tween that asks for a point of it every frame: At(t) is
// CatmullRomPoint(points, t, resolution), bit for bit.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(const std::vector<Vector3>& points, int resolution);
    Vector3 At(float t) const;

private:
    std::vector<Vector3> points_;
    std::vector<Vector3> samples_;
    std::vector<float> lengths_;  // along the samples, from the first
};

}  // namespace gatehold::platform
