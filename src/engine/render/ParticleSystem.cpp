/*
 * Emits particles, moves them and draws them as one batch of quads. Play rewinds the cycle and
 * simulates zero seconds; after that each Update ages and moves the living particles, drops the
 * expired ones and then emits new ones. Emission and playing end separately: a stopped system
 * plays on until its last particle dies. Positions are kept in the space simulationSpace names, so
 * drawing and bounds both pass them through ToWorld.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Equal ends return at once and draw no random number, so a fixed value does not advance the
// random sequence.
float Between(Vec2 range) {
    return range.x == range.y ? range.x : Random::Range(range.x, range.y);
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Members absent from the JSON keep the values `out` came with.
void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"time\": seconds, \"count\": n}");
    for (auto& [key, value] : j.items()) {
        PathScope scope(ctx, key);
        if (key == "time")
            FieldCodec<float>::Read(value, out.time, ctx);
        else if (key == "count")
            FieldCodec<int>::Read(value, out.count, ctx);
        else
            ctx.Fail("a burst has no member \"" + key + "\"");
    }
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // After Stop, with particles still alive, emitting is false and this test lets Play through: a
    // new cycle starts and the old particles live on.
    if (playing && emitting) return;
    playing = emitting = true;
    // Simulate walks the bursts with one forward index, so they must be in time order. The stable
    // sort keeps bursts of equal time in their listed order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    cycleTime = 0;
    emitDebt = 0;
    nextBurst = 0;
    // Bursts at time 0 show on the frame Play is called.
    Simulate(0);
}

// Living particles run out their lifetimes; Simulate clears `playing` once none are left.
void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::StopAndClear() {
    playing = emitting = false;
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a particle is dropped, not postponed: the caller has already taken it off the
    // emission debt or the burst list.
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    Particle p;
    // The spread is centred on the object's up direction: 30 gives angles from -15 to 15 degrees.
    float angle = spreadAngle > 0 ? Random::Range(-spreadAngle * 0.5f, spreadAngle * 0.5f) : 0;
    Vec2 dir = Vec2{0, 1}.Rotated(angle);
    Vec2 offset;
    if (shapeRadius > 0) {
        // The square root spreads the points evenly over the disc. Half the radius encloses a
        // quarter of the area, and a random value of 0.25 maps to exactly half the radius.
        float a = Random::Range(0.0f, 360.0f), r = shapeRadius * std::sqrt(Random::Value());
        offset = Vec2{r, 0}.Rotated(a);
    }
    float speed = Between(startSpeed);
    const Transform& t = gameObject().transform();
    if (simulationSpace == SimulationSpace::World) {
        p.position = t.TransformPoint(offset).XY();
        // Normalizing leaves the speed at the value drawn above, whatever length the transform
        // gives the direction.
        p.velocity = t.TransformDirection(dir).Normalized() * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(Between(startLifetime), 1e-3f);
    p.size = Between(startSize);
    p.rotation = Between(startRotation);
    p.spin = Between(angularVelocity);
    p.color = startColor;
    particles.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    // Age and move what lives.
    Vec2 gravity{0, -kGravity * gravityModifier};
    // Local particles turn with the object, so gravity is turned back by its rotation and still
    // pulls down in the world.
    if (simulationSpace == SimulationSpace::Local)
        gravity = gravity.Rotated(-gameObject().transform().Rotation());
    for (auto& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) {
        if (particles.empty()) playing = false;
        return;
    }
    // Emit over the elapsed time, cycle by cycle.
    float left = dt;
    // The body runs once even for zero seconds, which lets Play fire bursts at time 0. With a zero
    // duration the step is 0 and `left` would not shrink, so the loop condition ends it after one
    // pass.
    do {
        // A step stops at the cycle's end. With duration 1, cycleTime 0.9 and 0.3 seconds elapsed,
        // a looping system takes 0.1, rewinds, then takes 0.2, so bursts on both sides of the seam
        // fire.
        float step = std::min(left, std::max(duration - cycleTime, 0.0f));
        float from = cycleTime;
        cycleTime += step;
        left -= step;
        while (nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime + 1e-6f)
            Emit(bursts[nextBurst++].count);
        // The fraction carries over between frames. At a rate of 10 and frames of 0.016 seconds,
        // each adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
        emitDebt += rateOverTime * (cycleTime - from);
        int whole = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(whole);
        Emit(whole);
        if (cycleTime >= duration) {
            if (!looping) {
                emitting = false;
                break;
            }
            cycleTime = 0;
            nextBurst = 0;
        }
    } while (left > 1e-7f && duration > 0);
    if (!emitting && particles.empty()) playing = false;
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
    return simulationSpace == SimulationSpace::World ? p : gameObject().transform().TransformPoint(p).XY();
}

bool ParticleSystem::WorldBounds(Bounds2D& out) const {
    if (particles.empty()) return false;
    bool first = true;
    float grow = 1;
    if (simulationSpace == SimulationSpace::Local) {
        Vec3 s = gameObject().transform().LossyScale();
        grow = std::max(std::fabs(s.x), std::fabs(s.y));
    }
    for (auto& p : particles) {
        Vec2 c = ToWorld(p.position);
        // Half the diagonal of a unit square is about 0.707, so 0.71 holds a square at any
        // rotation. Taking the larger end of sizeOverLifetime makes the result independent of age.
        float r = p.size * std::max(sizeOverLifetime.x, sizeOverLifetime.y) * grow * 0.71f;
        Vec2 lo = c - Vec2{r, r}, hi = c + Vec2{r, r};
        if (first) {
            out = {lo, hi};
            first = false;
        } else {
            out.min = {std::min(out.min.x, lo.x), std::min(out.min.y, lo.y)};
            out.max = {std::max(out.max.x, hi.x), std::max(out.max.y, hi.y)};
        }
    }
    return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles.empty()) return;
    // A negative layer index, a sprite that is not Ok or a texture that cannot be had each switch
    // the whole batch to the placeholder colour.
    bool placeholder = SortingLayerIndex() < 0;
    const Sprite* s = sprite.Empty() ? nullptr : Sprite::Get(sprite.path);
    if (s && !s->Ok()) placeholder = true;
    float scale = 1;
    float rotation = 0;
    if (simulationSpace == SimulationSpace::Local) {
        Vec3 ls = gameObject().transform().LossyScale();
        scale = std::max(std::fabs(ls.x), std::fabs(ls.y));
        rotation = gameObject().transform().Rotation();
    }
    // One texture size for the whole batch: the largest particle's.
    float largest = 0;
    for (auto& p : particles) largest = std::max(largest, p.size);
    // Now in output pixels: size 0.5 at full scale and 100 pixels per unit asks for a texture of
    // 50.
    largest *= std::max(sizeOverLifetime.x, sizeOverLifetime.y) * scale * ctx.PixelsPerUnit();
    SDL_Texture* tex = nullptr;
    if (!placeholder) tex = s ? ctx.textures->ForSprite(*s, largest, largest) : ctx.textures->Disc();
    if (!tex) placeholder = true;
    // The particle's size is its height, and the aspect stretches only the width: a 200 by 100
    // picture at size 1 is 2 wide and 1 high.
    float aspect = s && s->Ok() ? s->Width() / s->Height() : 1;
    for (auto& p : particles) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The size factor moves evenly from x at birth to y at death: size 2 with factors 1 and 0
        // is 1 at half its life.
        float size = p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t) * scale;
        Color over = Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        Color c =
            placeholder
                ? kPlaceholderColor
                : Tinted({p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a});
        Vec2 centre = ToWorld(p.position);
        Vec2 hx = Vec2{size * 0.5f * aspect, 0}.Rotated(p.rotation + rotation);
        Vec2 hy = Vec2{0, size * 0.5f}.Rotated(p.rotation + rotation);
        // Quad expects bottom left, bottom right, top right, top left; another order would turn or
        // twist the picture.
        Vec2 corners[4] = {centre - hx - hy, centre + hx - hy, centre + hx + hy, centre - hx + hy};
        ctx.Quad(corners, 0, 0, 1, 1, c);
    }
    // Placeholders are flushed untextured and never additive, so their colour covers what lies
    // beneath.
    ctx.Flush(placeholder ? nullptr : tex, !placeholder && Additive());
}

// The strings are the names the registry is given, separate from the C++ names, so renaming a
// member here does not rename its field.
ZAN_REGISTER_COMPONENT(ParticleSystem) {
    RegisterRendererFields(type);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startRotation", &ParticleSystem::startRotation);
    type.Field("angularVelocity", &ParticleSystem::angularVelocity);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    type.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("spreadAngle", &ParticleSystem::spreadAngle);
    type.Field("shapeRadius", &ParticleSystem::shapeRadius);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("sprite", &ParticleSystem::sprite);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
