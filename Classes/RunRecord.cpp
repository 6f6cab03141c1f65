/*
 * Records a run as pedal states and quantised poses, plays both back, and turns the whole into a
 * checksummed byte string. addPedals and addPoses fill the two buffers in frame order, and
 * pedalsAt and posesAt read them by frame number. encode and decode are mirror images, built on
 * the small writers and readers below, so a change to one needs the same change in the other.
 * physicsFingerprint stands apart: it hashes what a replay depends on, for comparison with the
 * value kept in `setup`.
 */
#include "RunRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <box2d/box2d.h>

#include "VehicleTable.h"

namespace {

const char kMagic[4] = {'V', 'R', 'U', 'N'};
// Also hashed into physicsFingerprint, so raising it changes every fingerprint as well as making
// decode turn away older files.
const uint8_t kFormat = 1;
const float kQuantum = 2.0f;       // half a point, half a degree: below a pixel at the race's zoom
const size_t kMaxPedalRuns = 1u << 22;
const size_t kMaxSamples = 1u << 22;

// Passing an earlier result as `hash` carries on from it, as if both blocks had been hashed in one
// go.
uint32_t fnv1a(const void* data, size_t size, uint32_t hash = 2166136261u) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 16777619u;
    return hash;
}

// Floats are stored and hashed by their bits, so they come back exactly and a difference in the
// last bit counts.
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float bitsFloat(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t u) { return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1); }

// --- writing ---------------------------------------------------------------------------------
struct Writer {
    std::string out;
    void byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<uint8_t>(v));
    }
    void signedVarint(int64_t v) { varint(zigzag(v)); }
    // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void text(const std::string& s) {
        varint(s.size());
        out += s;
    }
};

// Small numbers in 4-bit groups: 3 bits of value and a bit that says more follow. Most second
// differences of a pose are 0 or +-1..3 and take half a byte.
struct NibbleWriter {
    std::string out;
    bool half = false;
    // The low half of a byte is filled first, then the high half. An odd number of nibbles leaves
    // the last high half at zero.
    void nibble(uint8_t n) {
        if (!half) out.push_back(static_cast<char>(n & 0xF));
        else out.back() = static_cast<char>(static_cast<uint8_t>(out.back()) | static_cast<uint8_t>(n << 4));
        half = !half;
    }
    // After zigzag, -4 to 3 fit one nibble: -3 becomes 5. A 4 becomes 8 and takes two, 0x8 and
    // then 0x1.
    void value(int64_t v) {
        uint64_t u = zigzag(v);
        while (u >= 8) {
            nibble(static_cast<uint8_t>(0x8 | (u & 7)));
            u >>= 3;
        }
        nibble(static_cast<uint8_t>(u));
    }
};

// --- reading ---------------------------------------------------------------------------------
struct Reader {
    const std::string& in;
    size_t pos = 0;
    bool ok = true;
    explicit Reader(const std::string& s, size_t start = 0) : in(s), pos(start) {}
    uint8_t byte() {
        if (pos >= in.size()) {
            ok = false;
            return 0;
        }
        return static_cast<uint8_t>(in[pos++]);
    }
    // Ten bytes at most. Input that ends midway makes byte() give 0, which looks like a last byte,
    // so the value returned is partial and `ok` alone tells.
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64 && ok; shift += 7) {
            const uint8_t b = byte();
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    int64_t signedVarint() { return unzigzag(varint()); }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    }
    // A value out of range counts as damage and is not clamped. After any failure the result is
    // `lo`, so the fields hold harmless numbers until the caller tests `ok`.
    int smallInt(int lo, int hi) {
        const int64_t v = signedVarint();
        if (v < lo || v > hi) ok = false;
        return ok ? static_cast<int>(v) : lo;
    }
    std::string text(size_t maxBytes) {
        const uint64_t n = varint();
        // The length is compared with what is left instead of adding it to `pos`, which a huge
        // length could overflow.
        if (!ok || n > maxBytes || n > in.size() - pos) {
            ok = false;
            return {};
        }
        std::string s = in.substr(pos, n);
        pos += n;
        return s;
    }
};

// Reads what NibbleWriter wrote, low half first; `pos` moves on after the high half. It has its
// own `ok`, which decode has to merge into the outer reader's.
struct NibbleReader {
    const std::string& in;
    size_t pos;
    size_t end;
    bool half = false;
    bool ok = true;
    NibbleReader(const std::string& s, size_t start, size_t stop) : in(s), pos(start), end(stop) {}
    uint8_t nibble() {
        if (pos >= end) {
            ok = false;
            return 0;
        }
        const uint8_t b = static_cast<uint8_t>(in[pos]);
        const uint8_t n = half ? static_cast<uint8_t>(b >> 4) : static_cast<uint8_t>(b & 0xF);
        if (half) ++pos;
        half = !half;
        return n;
    }
    int64_t value() {
        uint64_t u = 0;
        // Up to 21 groups of three bits; a number still going on after that is refused.
        for (int shift = 0; shift < 63 && ok; shift += 3) {
            const uint8_t n = nibble();
            u |= static_cast<uint64_t>(n & 7) << shift;
            if (!(n & 8)) return unzigzag(u);
        }
        ok = false;
        return 0;
    }
};

// 12.3 becomes 24.6, is rounded to 25 and reads back as 12.5. The clamp keeps the cast within
// int32, and the argument order of std::min turns a NaN into the upper limit.
int32_t quantise(float v) {
    const double q = std::round(static_cast<double>(v) * kQuantum);
    return static_cast<int32_t>(std::max(-2.0e9, std::min(2.0e9, q)));
}

// A small world stepped the way the race steps its own: a box on two motor-driven wheels on a
// wavy track. Its end state changes with anything in Box2D or the float maths that would send
// a replayed race elsewhere.
uint32_t probeHash() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (int i = 0; i < 40; ++i) {
        const float x0 = static_cast<float>(i), x1 = x0 + 1.0f;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(x0, 0.4f * std::cos(0.7f * x0) + 0.1f * std::sin(2.3f * x0)),
                         b2Vec2(x1, 0.4f * std::cos(0.7f * x1) + 0.1f * std::sin(2.3f * x1)));
        ground->CreateFixture(&edge, 0.0f);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(3.0f, 1.6f);
    b2Body* chassis = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.25f);
    chassis->CreateFixture(&box, 1.0f);
    b2Body* wheels[2];
    for (int w = 0; w < 2; ++w) {
        // `def` is reused, so the wheels are dynamic bodies like the chassis.
        def.position.Set(w ? 3.8f : 2.2f, 1.1f);
        wheels[w] = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.9f;
        wheels[w]->CreateFixture(&fixture);
        b2WheelJointDef joint;
        joint.Initialize(chassis, wheels[w], wheels[w]->GetPosition(), b2Vec2(0.0f, 1.0f));
        joint.enableMotor = true;
        joint.motorSpeed = -25.0f;
        joint.maxMotorTorque = 8.0f;
        b2LinearStiffness(joint.stiffness, joint.damping, 4.0f, 0.7f, chassis, wheels[w]);
        world.CreateJoint(&joint);
    }
    // Three simulated seconds, enough for small differences in contacts and joints to build up in
    // the end state.
    for (int step = 0; step < 180; ++step) world.Step(1.0f / 60.0f, 10, 10);
    uint32_t hash = 2166136261u;
    for (b2Body* b : {chassis, wheels[0], wheels[1]}) {
        const uint32_t bits[3] = {floatBits(b->GetPosition().x), floatBits(b->GetPosition().y), floatBits(b->GetAngle())};
        hash = fnv1a(bits, sizeof bits, hash);
    }
    return hash;
}

}  // namespace

void RunRecord::reserveForRecording() {
    const size_t minutes = 6;
    pedalRuns.reserve(2048);
    // Six minutes at 60 frames a second are 21600 frames, so 3600 samples of 12 values, 43200 in
    // all.
    samples.reserve(minutes * 60 * 60 / kPoseEvery * kChannels);
}

// Run-length coding: the same state lengthens the last run, a new one starts another. 90 frames of
// accelerating and 30 with no pedal become {1, 90} and {0, 30}; both pedals together are state 3.
void RunRecord::addPedals(bool accelerating, bool reversing) {
    const uint8_t state = static_cast<uint8_t>((accelerating ? 1 : 0) | (reversing ? 2 : 0));
    if (pedalRuns.empty() || pedalRuns.back().state != state) pedalRuns.push_back({state, 0});
    ++pedalRuns.back().frames;
    ++pedalFrameCount;
}

void RunRecord::addPoses(int frame, const Pose poses[kImages]) {
    // A repeated frame is ignored. Samples have no frame number of their own, so their place in
    // the buffer is their time: if frame 6 is never offered, frame 12 is refused as well.
    if (!takesPosesAt(frame)) return;
    // The wheels and the head as offsets from the body: they move with it and their second
    // differences stay small.
    for (int i = 0; i < kImages; ++i) {
        samples.push_back(quantise(poses[i].x - (i ? poses[0].x : 0.0f)));
        samples.push_back(quantise(poses[i].y - (i ? poses[0].y : 0.0f)));
        // The rotation is kept as it is for all four images, unlike x and y; posesAt relies on
        // this.
        samples.push_back(quantise(poses[i].rotation));
    }
}

// cursorStart is the first frame of run cursorRun, so reading in order costs almost nothing and a
// step back starts again from the first run. With runs {1, 90} and {0, 30}, frame 95 moves the
// cursor to run 1, starting at 90. The cursor moves even though the method is const, so one record
// should not be read from two threads at once.
void RunRecord::pedalsAt(int frame, bool& accelerating, bool& reversing) const {
    accelerating = reversing = false;
    if (frame < 0) return;
    // Replays read the frames in order: go on from where the last lookup ended.
    if (frame < cursorStart || cursorRun > pedalRuns.size()) {
        cursorRun = 0;
        cursorStart = 0;
    }
    while (cursorRun < pedalRuns.size() && frame >= cursorStart + pedalRuns[cursorRun].frames) {
        cursorStart += pedalRuns[cursorRun].frames;
        ++cursorRun;
    }
    if (cursorRun >= pedalRuns.size()) return;
    accelerating = (pedalRuns[cursorRun].state & 1) != 0;
    reversing = (pedalRuns[cursorRun].state & 2) != 0;
}

// Leaves `out` untouched when there are no samples, so callers test hasPoses first or set their
// own values.
void RunRecord::posesAt(float frame, Pose out[kImages]) const {
    const int count = poseSamples();
    if (count == 0) return;
    const float at = std::max(0.0f, frame / static_cast<float>(kPoseEvery));
    const int a = std::min(static_cast<int>(at), count - 1);
    const int b = std::min(a + 1, count - 1);
    // Frame 9 gives 1.5: halfway between samples 1 and 2. Past the end both indexes are the last
    // sample, so t no longer matters and the ghost stands still.
    const float t = std::min(1.0f, at - static_cast<float>(a));
    const int32_t* sa = &samples[static_cast<size_t>(a) * kChannels];
    const int32_t* sb = &samples[static_cast<size_t>(b) * kChannels];
    auto value = [&](int c) {
        return (static_cast<float>(sa[c]) + (static_cast<float>(sb[c]) - static_cast<float>(sa[c])) * t) / kQuantum;
    };
    for (int i = 0; i < kImages; ++i) out[i] = {value(i * 3), value(i * 3 + 1), value(i * 3 + 2)};
    // The body comes first because its blended position is what the other three offsets are added
    // to.
    for (int i = 1; i < kImages; ++i) {
        out[i].x += out[0].x;
        out[i].y += out[0].y;
    }
}

// The order of the fields is the format, as nothing in the bytes names them. A new or moved field
// needs the same step in decode and another kFormat.
std::string RunRecord::encode(bool withPoses) const {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.byte(kFormat);
    w.u32(setup.physics);
    w.signedVarint(setup.vehicleId);
    for (int level : setup.levels) w.signedVarint(level);
    w.signedVarint(setup.terrainId);
    w.signedVarint(result.frames);
    w.signedVarint(result.distance);
    w.signedVarint(result.coins);
    w.signedVarint(result.cans);
    w.u32(floatBits(result.chassisX));
    w.u32(floatBits(result.chassisY));
    w.varint(pedalRuns.size());
    for (const PedalRun& run : pedalRuns) {
        w.byte(run.state);
        w.varint(static_cast<uint64_t>(run.frames));
    }
    // A record without samples is written with flag 0 even when poses were asked for, so flag 1
    // comes with at least one sample.
    const bool poses = withPoses && hasPoses();
    w.byte(poses ? 1 : 0);
    if (poses) {
        for (int i = 0; i < kImages; ++i) {
            w.text(look.images[i]);
            w.u32(floatBits(look.scales[i]));
        }
        w.signedVarint(look.drawOrder);
        const int count = poseSamples();
        w.varint(static_cast<uint64_t>(count));
        // First sample as it is, the second as a difference, then second differences.
        NibbleWriter n;
        for (int s = 0; s < count; ++s)
            for (int c = 0; c < kChannels; ++c) {
                // Worked in 64 bits, since doubling a 32-bit value can overflow. For 100, 104, 109
                // in one channel the file gets 100, 4 and 1, as 109 - (2 * 104 - 100) is 1.
                const int64_t v = samples[static_cast<size_t>(s) * kChannels + c];
                const int64_t p1 = s >= 1 ? samples[static_cast<size_t>(s - 1) * kChannels + c] : 0;
                const int64_t p2 = s >= 2 ? samples[static_cast<size_t>(s - 2) * kChannels + c] : 0;
                n.value(s == 0 ? v : s == 1 ? v - p1 : v - (2 * p1 - p2));
            }
        // The block is built apart because its byte length has to stand before it: a reader cannot
        // tell the padding half-byte from a value.
        w.varint(n.out.size());
        w.out += n.out;
    }
    // Covers every byte before it, the magic included, so it has to come last.
    w.u32(fnv1a(w.out.data(), w.out.size()));
    return w.out;
}

// Fills a local record and hands it over at the very end, so `out` is unchanged after a failure.
bool RunRecord::decode(const std::string& bytes, RunRecord& out, std::string& why) {
    // The shortest length let through is 9 bytes (magic, format, checksum), which keeps the
    // subtractions of 4 below from wrapping.
    if (bytes.size() < sizeof kMagic + 1 + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a recorded run";
        return false;
    }
    // The checksum comes before the format byte, so a damaged file is reported as damaged and not
    // as another format.
    Reader check(bytes, bytes.size() - 4);
    if (check.u32() != fnv1a(bytes.data(), bytes.size() - 4)) {
        why = "damaged (its checksum does not match)";
        return false;
    }
    Reader r(bytes, sizeof kMagic);
    if (r.byte() != kFormat) {
        why = "recorded in another format";
        return false;
    }
    RunRecord rec;
    rec.setup.physics = r.u32();
    rec.setup.vehicleId = r.smallInt(1, 1000);
    for (int& level : rec.setup.levels) level = r.smallInt(-1000000, 1000000);
    rec.setup.terrainId = r.smallInt(1, 1000);
    rec.result.frames = r.smallInt(0, 1 << 30);
    rec.result.distance = r.smallInt(-1000000, 1 << 30);
    rec.result.coins = r.smallInt(0, 1 << 30);
    rec.result.cans = r.smallInt(0, 1 << 30);
    rec.result.chassisX = bitsFloat(r.u32());
    rec.result.chassisY = bitsFloat(r.u32());
    const uint64_t runs = r.varint();
    if (!r.ok || runs > kMaxPedalRuns) {
        why = "damaged (its pedals cannot be read)";
        return false;
    }
    for (uint64_t i = 0; i < runs && r.ok; ++i) {
        PedalRun run;
        run.state = r.byte();
        const uint64_t frames = r.varint();
        // An empty run is refused, as addPedals never makes one. The total is held to 2^30 frames,
        // summed in 64 bits, so pedalFrameCount cannot overflow its int.
        if (run.state > 3 || frames == 0 || frames > (1u << 30) ||
            static_cast<uint64_t>(rec.pedalFrameCount) + frames > (1u << 30)) {
            r.ok = false;
            break;
        }
        run.frames = static_cast<int>(frames);
        rec.pedalFrameCount += run.frames;
        rec.pedalRuns.push_back(run);
    }
    const uint8_t poses = r.byte();
    if (r.ok && poses == 1) {
        for (int i = 0; i < kImages; ++i) {
            rec.look.images[i] = r.text(128);
            rec.look.scales[i] = bitsFloat(r.u32());
            if (!std::isfinite(rec.look.scales[i])) r.ok = false;
        }
        rec.look.drawOrder = r.smallInt(0, 3);
        const uint64_t count = r.varint();
        const uint64_t size = r.varint();
        if (!r.ok || count > kMaxSamples || size > bytes.size() - 4 - r.pos) {
            why = "damaged (its poses cannot be read)";
            return false;
        }
        NibbleReader n(bytes, r.pos, r.pos + size);
        rec.samples.reserve(count * kChannels);
        for (uint64_t s = 0; s < count && n.ok; ++s)
            for (int c = 0; c < kChannels && n.ok; ++c) {
                const int64_t d = n.value();
                const int64_t p1 = s >= 1 ? rec.samples[(s - 1) * kChannels + c] : 0;
                const int64_t p2 = s >= 2 ? rec.samples[(s - 2) * kChannels + c] : 0;
                // Undoes encode's differences from the values already rebuilt: 100, then 4 + 100 =
                // 104, then 1 + 2 * 104 - 100 = 109.
                const int64_t v = s == 0 ? d : s == 1 ? d + p1 : d + 2 * p1 - p2;
                if (v < INT32_MIN || v > INT32_MAX) n.ok = false;
                rec.samples.push_back(static_cast<int32_t>(v));
            }
        r.ok = r.ok && n.ok;
        r.pos += size;
    } else if (poses != 0) {
        r.ok = false;
    }
    // The reader has to end exactly at the checksum; spare bytes count as damage too.
    if (!r.ok || r.pos != bytes.size() - 4) {
        why = "damaged (its contents cannot be read)";
        return false;
    }
    out = std::move(rec);
    return true;
}

uint32_t RunRecord::physicsFingerprint(int vehicleId, const int levels[4]) {
    // The probe runs once per process, on the first call, so that call costs more than later ones.
    static const uint32_t probe = probeHash();
    uint32_t hash = fnv1a(&kFormat, 1);
    const int version[3] = {b2_version.major, b2_version.minor, b2_version.revision};
    hash = fnv1a(version, sizeof version, hash);
    hash = fnv1a(&probe, sizeof probe, hash);
    // The vehicle's records as the car gets them: body row, then the entries in the car's order.
    BodySpecs body{};
    // Both structs are hashed whole, so they start from {}: a field that no table entry fills then
    // adds the same value each time.
    CarSpecs tuning{};
    VehicleTable::bodyRow(vehicleId, &body);
    VehicleTable::suspensionEntry(vehicleId, levels[0], &tuning);
    VehicleTable::tyreEntry(vehicleId, levels[1], &tuning);
    VehicleTable::engineEntry(vehicleId, levels[2], &tuning);
    VehicleTable::fourWdEntry(vehicleId, levels[3], &tuning);
    hash = fnv1a(&body, sizeof body, hash);
    hash = fnv1a(&tuning, sizeof tuning, hash);
    // The id keeps two vehicles with equal table rows apart. The terrain takes no part in the
    // fingerprint.
    const int ids[2] = {vehicleId, 0};
    return fnv1a(ids, sizeof ids, hash);
}
