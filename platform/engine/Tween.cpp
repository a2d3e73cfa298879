/*
 * Animates values over time. Each factory builds a tween from a callback that applies an eased
 * fraction and, where the start is not given, one that reads it when the tween begins, then adds
 * it to one process-wide list. Tweens::Update advances the listed tweens by the frame's time and
 * drops the killed ones at the end of its walk. User callbacks may kill tweens, add new ones or
 * reset the list while it runs, so the state flags are set before callbacks and checked again
 * after them.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace gatehold::platform {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal curvature, each shifted along t and raised so that neighbours meet at 1.
// For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, which gives 0.0156 + 0.75 =
// 0.7656.
float BounceOut(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
    if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

std::vector<Tween::Ptr>& All() {
    static std::vector<Tween::Ptr> tweens;
    return tweens;
}

// Lets Update notice that a callback has emptied the list under its walk.
uint64_t& ResetCount() {
    static uint64_t resets = 0;
    return resets;
}

// a + (b - a) * e, but exactly b at the end, where floating point would miss it by a little.
float Mix(float a, float b, float e) { return e == 1 ? b : a + (b - a) * e; }
Vector3 Mix(const Vector3& a, const Vector3& b, float e) { return e == 1 ? b : a + (b - a) * e; }
}  // namespace

// Each ease starts at exactly 0 and ends at exactly 1; a NaN counts as 0 because the first test is
// negated. In between, the Back eases leave that range: InBack with s = 1 gives -0.03125 at t =
// 0.25, so setters must cope with values outside the two ends.
float Evaluate(Ease ease, float t, float s) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: { float u = t - 1; return 1 + (s + 1) * u * u * u + s * u * u; }
        case Ease::InOutBack: {
            // Both halves give 0.5 at t = 0.5 whatever the overshoot, so the curve has no jump in
            // the middle.
            float c2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
        case Ease::SmoothStep: return t * t * (3 - 2 * t);
    }
    return t;
}

// For a speed-based tween `duration` is a speed until Begin turns it into seconds. The creation
// frame is kept so that Update does not charge the tween for the frame it was made in.
Tween::Tween(double duration, std::function<void()> onBegin, std::function<void(float)> apply)
    : duration_(duration < 0 ? 0 : duration), createdFrame_(Time::frameCount()), onBegin_(std::move(onBegin)),
      apply_(std::move(apply)) {}

// The setters return shared_from_this(), so a tween must already be owned by a shared_ptr when
// they are called.
Tween::Ptr Tween::SetEase(Ease ease, float overshoot) { ease_ = ease; overshoot_ = overshoot; return shared_from_this(); }
Tween::Ptr Tween::SetDelay(double seconds) { delay_ = seconds < 0 ? 0 : seconds; return shared_from_this(); }
// With realtime set, the tween runs on unscaled time and keeps moving while timeScale is 0.
Tween::Ptr Tween::SetUpdate(bool realtime) { realtime_ = realtime; return shared_from_this(); }
Tween::Ptr Tween::SetSpeedBased(bool speedBased) { speedBased_ = speedBased; return shared_from_this(); }
// hasTarget_ is kept apart from the reference so that a target that has gone can be told from one
// that was never set.
Tween::Ptr Tween::SetTarget(Object* target) {
    hasTarget_ = target != nullptr;
    target_ = Ref<Object>(target);
    return shared_from_this();
}
Tween::Ptr Tween::OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return shared_from_this(); }
Tween::Ptr Tween::OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return shared_from_this(); }
Tween::Ptr Tween::OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return shared_from_this(); }
Tween::Ptr Tween::OnKill(std::function<void()> fn) { onKill_ = std::move(fn); return shared_from_this(); }

// An exception is logged and goes no further, so one failing callback stops neither its tween nor
// the others in Update's walk.
void Tween::Guarded(const std::function<void()>& fn, const char* what) const {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + Where() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + Where() + " failed");
    }
}

std::string Tween::Where() const {
    Object* target = target_.Get();
    if (auto* object = dynamic_cast<GameObject*>(target)) return " on '" + object->Name() + "'";
    if (auto* component = dynamic_cast<Component*>(target)) return " on '" + component->gameObject().Name() + "'";
    return "";
}

// The order matters. started_ is set first so that a completing Kill from a callback does not
// begin the tween again. onBegin_ then reads the start value, which distance_ may depend on, and
// onStart_ runs last, with the duration settled. At a speed of 90, a distance of 180 takes 2
// seconds. Among the factories here only RotateZ supplies a distance; without one the duration
// stays in seconds.
void Tween::Begin() {
    started_ = true;
    const double speed = duration_;
    Guarded(onBegin_, "start");
    if (speedBased_ && distance_ && speed > 0) {
        const double distance = std::fabs(distance_());
        if (std::isfinite(distance)) duration_ = distance / speed;
    }
    Guarded(onStart_, "start");
}

// Without `complete` the value stays where it is. With it, a tween still waiting is begun first so
// that its start value is read, then jumps to its end and runs the update, completion and kill
// callbacks. If the target has gone, nothing is applied and only the kill callback runs. The tween
// stays in the list until Update sweeps it out.
void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !TargetGone()) {
        if (!started_) Begin();
        elapsed_ = duration_;
        Guarded([&] { apply_(1); }, "update");
        Guarded(onUpdate_, "update");
        // The update callback may have killed the tween already; finishing it then would run
        // onKill_ twice.
        if (!killed_) Finish();
        return;
    }
    killed_ = true;
    Guarded(onKill_, "kill");
}

// Both flags are set before the callbacks, so a Kill from inside either one returns at once.
void Tween::Finish() {
    completed_ = true;
    killed_ = true;
    Guarded(onComplete_, "completion");
    Guarded(onKill_, "kill");
}

void Tween::Advance(double dt) {
    if (killed_) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > Time::kEpsilon) return;
        // What is left of the frame after the delay goes into the tween: with a delay of 0.01 and
        // a step of 0.03, it moves on by 0.02. A delay ending within the tolerance would give a
        // tiny negative step, hence the clamp to 0.
        dt = -delay_;
        if (dt < 0) dt = 0;
        delay_ = 0;
    }
    if (!started_) Begin();
    if (killed_) return;
    elapsed_ += dt;
    // A zero duration is done on the first step, even one of no time, and never reaches the
    // division below. The last step passes exactly 1, so Mix lands on the target value itself.
    bool done = elapsed_ + Time::kEpsilon >= duration_;
    float t = done || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_);
    Guarded([&] { apply_(Evaluate(ease_, t, overshoot_)); }, "update");
    Guarded(onUpdate_, "update");
    if (done && !killed_) Finish();
}

// Appending while Update walks the list is fine: it goes by index and holds its own pointer to the
// running tween, so a reallocation does not disturb it.
Tween::Ptr Tweens::Add(Tween::Ptr t) {
    All().push_back(t);
    return t;
}

// Has no target unless the caller sets one, so whatever the setter captures must outlive the
// tween, or the tween must be killed first.
Tween::Ptr Tweens::Value(float from, float to, double duration, std::function<void(float)> setter) {
    return Add(std::make_shared<Tween>(duration, nullptr,
                                       [=](float e) { setter(Mix(from, to, e)); }));
}

Tween::Ptr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, double duration) {
    // Shared because the two callbacks are separate closures: one writes the start value, the
    // other reads it at each step.
    auto start = std::make_shared<float>(0.0f);
    return Add(std::make_shared<Tween>(duration, [=] { *start = getter(); },
                                       [=](float e) { setter(Mix(*start, to, e)); }));
}

namespace {
Tween::Ptr VectorTween(Transform& tr, std::function<Vector3(Transform&)> get, std::function<void(Transform&, Vector3)> set,
                       Vector3 to, double duration) {
    auto start = std::make_shared<Vector3>();
    Transform* p = &tr;
    auto tw = std::make_shared<Tween>(duration, [=] { *start = get(*p); },
                                      [=](float e) { set(*p, Mix(*start, to, e)); });
    // The callbacks hold a bare pointer to the transform. The target is what protects it: Update
    // kills the tween once the object has gone, before another step could use the pointer.
    tw->SetTarget(&tr.gameObject());
    return tw;
}
}  // namespace

// Sets the world position at each step, so a moving parent does not carry the object off its path;
// LocalMove does follow the parent.
Tween::Ptr Tweens::Move(Transform& tr, Vector3 to, double duration) {
    return Add(VectorTween(tr, [](Transform& t) { return t.Position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); },
                           to, duration));
}

Tween::Ptr Tweens::LocalMove(Transform& tr, Vector3 to, double duration) {
    return Add(VectorTween(tr, [](Transform& t) { return t.LocalPosition(); },
                           [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, to, duration));
}

namespace {
// A world move along one axis, the other two left as they are at each step.
Tween::Ptr AxisMove(Transform& tr, float Vector3::*axis, float to, double duration) {
    auto start = std::make_shared<float>();
    Transform* p = &tr;
    auto tw = std::make_shared<Tween>(duration, [=] { *start = p->Position().*axis; }, [=](float e) {
        // Read afresh so that a MoveX and a MoveY can run on one object together; writing back a
        // whole stored position would undo the other's progress.
        Vector3 v = p->Position();
        v.*axis = Mix(*start, to, e);
        p->SetPosition(v);
    });
    tw->SetTarget(&tr.gameObject());
    return tw;
}
}  // namespace

Tween::Ptr Tweens::MoveX(Transform& tr, float to, double duration) { return Add(AxisMove(tr, &Vector3::x, to, duration)); }

Tween::Ptr Tweens::MoveY(Transform& tr, float to, double duration) { return Add(AxisMove(tr, &Vector3::y, to, duration)); }

Tween::Ptr Tweens::Scale(Transform& tr, Vector3 to, double duration) {
    return Add(VectorTween(tr, [](Transform& t) { return t.LocalScale(); },
                           [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, to, duration));
}

// Turns the shorter way unless fullTurns is set. From 350 to 10 the difference is -340, which
// becomes +20; with fullTurns it stays -340 and the object turns back nearly a whole circle. The x
// and y angles are held at their starting values throughout.
Tween::Ptr Tweens::RotateZ(Transform& tr, float toDegrees, double duration, bool fullTurns) {
    auto start = std::make_shared<Vector3>();
    auto delta = std::make_shared<float>();
    Transform* p = &tr;
    auto tw = std::make_shared<Tween>(
        duration,
        [=] {
            *start = p->EulerAngles();
            float d = toDegrees - start->z;
            if (!fullTurns) {
                d = std::fmod(d, 360.0f);
                if (d > 180) d -= 360;
                if (d < -180) d += 360;
            }
            *delta = d;
        },
        [=](float e) { p->SetEulerAngles({start->x, start->y, start->z + *delta * e}); });
    // Valid only after the begin callback has filled in delta, which is why Begin asks for it
    // afterwards.
    tw->distance_ = [delta] { return static_cast<double>(*delta); };
    tw->SetTarget(&tr.gameObject());
    return Add(tw);
}

Tween::Ptr Tweens::Jump(Transform& tr, Vector3 to, float power, int jumps, double duration) {
    auto start = std::make_shared<Vector3>();
    Transform* p = &tr;
    int n = jumps < 1 ? 1 : jumps;
    auto tw = std::make_shared<Tween>(duration, [=] { *start = p->Position(); }, [=](float e) {
        Vector3 base = Mix(*start, to, e);
        // The fraction of the current hop. With 2 jumps, e = 0.25 gives s = 0.5 and the full
        // height `power` above the straight line, and e = 0.5 gives s = 0, back on it.
        float s = std::fmod(e * n, 1.0f);
        // An ease that overshoots passes e above 1, which would otherwise start another hop.
        if (e >= 1) s = 0;
        base.y += 4 * power * s * (1 - s);
        p->SetPosition(base);
    });
    tw->SetTarget(&tr.gameObject());
    return Add(tw);
}

// With fewer than two points the tables stay empty; At answers those cases before it reads them.
CatmullRomPath::CatmullRomPath(const std::vector<Vector3>& pts, int resolution) : points_(pts) {
    if (pts.size() < 2) return;
    auto segment = [&](size_t i, float u) {
        const Vector3& p1 = pts[i];
        const Vector3& p2 = pts[i + 1];
        // The first and last segments lack an outer neighbour, so one is made by extending the
        // segment in a straight line.
        const Vector3& p0 = i == 0 ? p1 - (p2 - p1) : pts[i - 1];
        const Vector3& p3 = i + 2 < pts.size() ? pts[i + 2] : p2 + (p2 - p1);
        float u2 = u * u, u3 = u2 * u;
        return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
               0.5f;
    };
    // Arc length table so that t moves at an even speed along the whole path.
    const int res = resolution < 1 ? 1 : resolution;
    // Each segment leaves out its end, which is the next one's start, and the last point is added
    // once after the loop: 3 points at resolution 10 give 21 samples.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        for (int k = 0; k < res; ++k) samples_.push_back(segment(i, static_cast<float>(k) / res));
    samples_.push_back(pts.back());
    lengths_.assign(samples_.size(), 0);
    for (size_t i = 1; i < samples_.size(); ++i) lengths_[i] = lengths_[i - 1] + (samples_[i] - samples_[i - 1]).Magnitude();
}

// Finds the first sample at or beyond the wanted length and blends from the one before it. With
// lengths 0, 2, 6 and t = 0.5 the target is 3, a quarter of the way from the second sample to the
// third. Fractions outside 0 to 1 stay at the end points, so an overshooting ease does not leave
// the path.
Vector3 CatmullRomPath::At(float t) const {
    const auto& pts = points_;
    if (pts.empty()) return {};
    if (pts.size() == 1 || !(t > 0)) return pts.front();
    if (t >= 1) return pts.back();
    float total = lengths_.back();
    if (total <= 0) return pts.back();
    float target = math::Clamp01(t) * total;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    size_t j = static_cast<size_t>(it - lengths_.begin());
    if (j == 0) return samples_[0];
    float span = lengths_[j] - lengths_[j - 1];
    float f = span > 0 ? (target - lengths_[j - 1]) / span : 0;
    return Vector3::Lerp(samples_[j - 1], samples_[j], f);
}

// Builds the whole length table for each inner point asked for; keep a CatmullRomPath when reading
// many points of one path.
Vector3 CatmullRomPoint(const std::vector<Vector3>& pts, float t, int resolution) {
    if (pts.empty()) return {};
    if (pts.size() == 1 || !(t > 0)) return pts.front();
    if (t >= 1) return pts.back();
    return CatmullRomPath(pts, resolution).At(t);
}

Tween::Ptr Tweens::Path(Transform& tr, std::vector<Vector3> points, double duration, int resolution) {
    // Sampled once from where the object is when the tween begins.
    auto path = std::make_shared<CatmullRomPath>();
    Transform* p = &tr;
    auto tw = std::make_shared<Tween>(
        duration,
        [=] {
            // The current position becomes the first point, so callers pass only the points to
            // come. One point is enough for a path, and with none the object stays where it is.
            std::vector<Vector3> through;
            through.reserve(points.size() + 1);
            through.push_back(p->Position());
            through.insert(through.end(), points.begin(), points.end());
            *path = CatmullRomPath(through, resolution);
        },
        [=](float e) { p->SetPosition(path->At(e)); });
    tw->SetTarget(&tr.gameObject());
    return Add(tw);
}

void Tweens::Update() {
    const int64_t frame = Time::frameCount();
    std::vector<Tween::Ptr>& all = All();
    // The tweens there when the walk starts, by place: one made meanwhile goes after them and
    // waits for the next frame, and nothing leaves the list before the end of the walk but by a
    // reset, which kills them all and so ends it.
    const size_t count = all.size();
    const uint64_t resets = ResetCount();
    for (size_t i = 0; i < count && resets == ResetCount(); ++i) {
        // Held here: a callback may reset the list while its tween runs.
        const Tween::Ptr t = all[i];
        if (t->killed_) continue;
        // Checked before the tween is advanced, because its callbacks may use the object that has
        // gone.
        if (t->hasTarget_ && !t->target_) {
            t->Kill();
            continue;
        }
        if (t->createdFrame_ >= frame) continue;
        t->Advance(t->realtime_ ? Time::UnscaledDeltaD() : Time::DeltaD());
    }
    std::erase_if(All(), [](const Tween::Ptr& t) { return t->killed_; });
}

// Marks the tweens killed directly instead of through Kill, so no kill callback runs. Raising the
// count ends an Update walk that is under way.
void Tweens::Reset() {
    // Pointers held elsewhere must not move what the reset has freed.
    for (auto& t : All()) t->killed_ = true;
    All().clear();
    ++ResetCount();
}

// Killed tweens can still be in the list until the next sweep, so they are left out here.
size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : All()) n += t->killed_ ? 0 : 1;
    return n;
}

// Matches the exact object given. The transform factories target the GameObject, so that is what
// to pass to stop them. Values stay where they were, and a tween without a target is not matched.
void Tweens::KillAll(Object* target) {
    for (auto& t : All())
        if (t->hasTarget_ && t->target_.Raw() == target) t->Kill();
}

}  // namespace gatehold::platform
