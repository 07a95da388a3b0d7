#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::array<std::pair<std::string_view, SimulationSpace>, 2> values{
        {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}};
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    bool operator==(const ParticleBurst&) const = default;
};
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, ReadContext& ctx);
    static void Remap(ParticleBurst&, const RemapTable&) {}
};

// Particles shot out along the object's up direction within a spread angle.
// Ranges are (min, max); every draw goes through the engine's Random.
class ParticleSystem : public Renderer {
public:
    float duration = 1;  // seconds of one cycle of emission
    bool looping = false;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{2, 4};
    Vec2 startSize{0.2f, 0.3f};
    Vec2 startRotation{0, 0};    // degrees
    Vec2 angularVelocity{0, 0};  // degrees per second
    Color startColor;
    // Multiplies the start colour from birth to death.
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 1};
    // Multiplies the start size from birth to death.
    Vec2 sizeOverLifetime{1, 1};
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float spreadAngle = 30;   // degrees, the whole cone
    float shapeRadius = 0;    // particles start anywhere within this circle
    int maxParticles = 1000;  // no more live particles than this
    SimulationSpace simulationSpace = SimulationSpace::Local;
    SpriteRef sprite;  // empty: a soft white disc

    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f, rotation = 0, spin = 0;
        Color color;
    };

    // Restarts the cycle (and the emission) unless it is already playing.
    void Play();
    // Ends emission; live particles play out.
    void Stop();
    // Stops and removes every particle.
    void StopAndClear();
    void Clear() { particles.clear(); }
    // Emits `count` particles now (within the cap).
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update does it with deltaTime).
    void Simulate(float dt);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    float time() const { return cycleTime; }

    void Awake() override;
    void Update() override;
    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    void EmitOne();
    Vec2 ToWorld(Vec2 p) const;
    std::vector<Particle> particles;
    float cycleTime = 0;
    float emitDebt = 0;
    size_t nextBurst = 0;
    bool playing = false;
    bool emitting = false;
};

}  // namespace engine
