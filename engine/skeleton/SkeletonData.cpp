/*
 * Turns the JSON text of a descriptor into checked, scaled data, and samples slot movement between
 * keys. One function reads each section, in a fixed order, because slots point to bones and
 * timelines point to slots by index. They share a Reader that keeps the first problem found, and a
 * false result from one of them ends the parse with no data. Names are resolved to indices on the
 * way, so the links in a finished object are in range.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Json.h"

namespace engine {

namespace {

using json::Value;

// Reads the members of descriptor objects; the first problem found is kept in `error`.
class Reader {
 public:
  // Keeps a reference to the caller's text, which must outlive the reader and start empty, since
  // fail does not replace a message already there.
  explicit Reader(std::string& error) : error_(error) {}

  // Returns false so that a check can report and give up in one return statement. The message
  // reads like "bones[2].parent: no bone 'hip' before it".
  bool fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
    return false;
  }

  // A number member times `scale`; an absent or null member leaves `out` as it is. Numeric texts
  // are accepted.
  template <typename T>
  bool number(const Value& obj, const char* key, const std::string& where, T& out,
              double scale = 1) {
    const Value& v = json::member(obj, key);
    if (json::isEmpty(v)) return true;
    auto n = json::toNumber(v);
    // true and false are refused explicitly, whatever number the conversion may give for them.
    if (!n || v.is_boolean()) return fail(where + "." + key, "not a number");
    out = static_cast<T>(*n * scale);
    return true;
  }

  // A name: a text, or a whole number standing for its decimal text.
  bool name(const Value& v, const std::string& where, std::string& out) {
    // The whole number 8 becomes the name "8"; 1.5 is refused.
    if (v.is_string() || v.is_number_integer() || v.is_number_unsigned()) {
      out = json::toText(v);
      if (!out.empty()) return true;
    }
    return fail(where, "a name must be a non-empty text or a whole number");
  }

  // A name member that may be absent (leaves `out`) or "" (clears it).
  bool optionalName(const Value& obj, const char* key, const std::string& where, std::string& out) {
    const Value& v = json::member(obj, key);
    if (json::isEmpty(v)) return true;
    // Caught before name(), which refuses an empty text.
    if (v.is_string() && v.get_ref<const std::string&>().empty()) {
      out.clear();
      return true;
    }
    return name(v, where + "." + key, out);
  }

  // Also true for an absent value, so callers must still test the type before they walk the
  // members. arrayOrAbsent works the same way.
  bool objectOrAbsent(const Value& v, const std::string& where) {
    return json::isEmpty(v) || v.is_object() || fail(where, "not an object");
  }

  bool arrayOrAbsent(const Value& v, const std::string& where) {
    return json::isEmpty(v) || v.is_array() || fail(where, "not a list");
  }

  bool timeWithin(double t, double duration, const std::string& where) {
    // Both ends are allowed: with duration 2, time 2 passes and 2.1 fails. A NaN fails both
    // comparisons and is refused.
    return (t >= 0 && t <= duration) ||
           fail(where + ".time", "must lie within 0.." + json::numberText(duration));
  }

 private:
  std::string& error_;
};

std::string at(const std::string& where, size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

// Gives the first match in a linear search, or -1. It serves bones, slots and animations alike,
// since each has a name member.
template <typename T>
int indexByName(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pose members of a slot or a key over `out`, which holds the defaults.
bool readPose(Reader& r, const Value& obj, const std::string& where, float scale, SlotPose& out) {
  // Only the position is multiplied by the scale; rotation and the scale factors are taken as
  // written. A failure can leave `out` partly filled, so callers drop it.
  return r.number(obj, "x", where, out.x, scale) && r.number(obj, "y", where, out.y, scale) &&
         r.number(obj, "rotation", where, out.rotation) &&
         r.number(obj, "scaleX", where, out.scaleX) && r.number(obj, "scaleY", where, out.scaleY);
}

// One pass is enough because a parent must stand earlier in the list, with its skeleton-space
// position already known. At scale 2, a root at x 10 and its child at x 5 get worldX 20 and 30.
bool readBones(Reader& r, const Value& list, float scale, std::vector<BoneData>& bones) {
  // An absent list is accepted and leaves no bones; another type has already been reported.
  if (!r.arrayOrAbsent(list, "bones") || !list.is_array()) return list.is_null();
  for (size_t i = 0; i < list.size(); ++i) {
    const Value& b = list[i];
    std::string where = at("bones", i);
    if (!b.is_object()) return r.fail(where, "not an object");
    BoneData bone;
    std::string parent;
    if (!r.name(json::member(b, "name"), where + ".name", bone.name) ||
        !r.optionalName(b, "parent", where, parent) || !r.number(b, "x", where, bone.x, scale) ||
        !r.number(b, "y", where, bone.y, scale))
      return false;
    if (indexByName(bones, bone.name) >= 0) return r.fail(where, "bone '" + bone.name + "' twice");
    bone.worldX = bone.x;
    bone.worldY = bone.y;
    if (!parent.empty()) {
      bone.parent = indexByName(bones, parent);
      // The bone itself is not in the list yet, so naming itself or a later bone fails here, and
      // parent cycles cannot arise.
      if (bone.parent < 0) return r.fail(where + ".parent", "no bone '" + parent + "' before it");
      bone.worldX += bones[bone.parent].worldX;
      bone.worldY += bones[bone.parent].worldY;
    }
    bones.push_back(std::move(bone));
  }
  return true;
}

// The setup attachment has three cases. With "a" and "b" listed, no "attachment" member shows "a",
// an empty text shows nothing, and "c" is refused as not listed.
bool readAttachments(Reader& r, const Value& s, const std::string& where, SlotData& slot) {
  const Value& list = json::member(s, "attachments");
  if (!r.arrayOrAbsent(list, where + ".attachments")) return false;
  for (size_t k = 0; list.is_array() && k < list.size(); ++k) {
    std::string a;
    if (!r.name(list[k], at(where + ".attachments", k), a)) return false;
    slot.attachments.push_back(std::move(a));
  }
  if (!json::has(s, "attachment")) {
    if (!slot.attachments.empty()) slot.attachment = slot.attachments.front();
    return true;
  }
  if (!r.optionalName(s, "attachment", where, slot.attachment)) return false;
  bool listed = slot.attachment.empty() ||
                std::find(slot.attachments.begin(), slot.attachments.end(), slot.attachment) !=
                    slot.attachments.end();
  return listed || r.fail(where + ".attachment", "'" + slot.attachment + "' is not listed");
}

// Needs the finished bone list, as it stores the bone's index. A slot that names no bone keeps -1
// and hangs at the skeleton's origin.
bool readSlots(Reader& r, const Value& list, float scale, const std::vector<BoneData>& bones,
               std::vector<SlotData>& slots) {
  if (!r.arrayOrAbsent(list, "slots") || !list.is_array()) return list.is_null();
  for (size_t i = 0; i < list.size(); ++i) {
    const Value& s = list[i];
    std::string where = at("slots", i);
    if (!s.is_object()) return r.fail(where, "not an object");
    SlotData slot;
    std::string bone;
    if (!r.name(json::member(s, "name"), where + ".name", slot.name) ||
        !r.optionalName(s, "bone", where, bone) || !readPose(r, s, where, scale, slot.setup) ||
        !readAttachments(r, s, where, slot))
      return false;
    // Lookups stop at the first match, so a second slot of the same name could never be reached.
    if (indexByName(slots, slot.name) >= 0) return r.fail(where, "slot '" + slot.name + "' twice");
    if (!bone.empty()) {
      slot.bone = indexByName(bones, bone);
      if (slot.bone < 0) return r.fail(where + ".bone", "no bone '" + bone + "'");
    }
    slots.push_back(std::move(slot));
  }
  return true;
}

bool readBounds(Reader& r, const Value& b, float scale, BoundsData& out) {
  if (!r.objectOrAbsent(b, "bounds") || !b.is_object()) return b.is_null();
  if (!r.number(b, "x", "bounds", out.x, scale) || !r.number(b, "y", "bounds", out.y, scale) ||
      !r.number(b, "width", "bounds", out.width, scale) ||
      !r.number(b, "height", "bounds", out.height, scale))
    return false;
  const Value& outline = json::member(b, "outline");
  if (!outline.is_null() && !outline.is_boolean()) return r.fail("bounds.outline", "not true or false");
  out.outline = outline.is_boolean() && outline.get<bool>();
  // Checked after scaling, which is positive and keeps the sign. A size of zero is allowed, and x
  // and y may be negative.
  return (out.width >= 0 && out.height >= 0) || r.fail("bounds", "negative size");
}

// The animation's duration must be set before this call, since event times are checked against it.
// An event without a time falls at 0.
bool readEvents(Reader& r, const Value& list, const std::string& where, AnimationData& anim) {
  if (!r.arrayOrAbsent(list, where)) return false;
  for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
    const Value& e = list[i];
    std::string here = at(where, i);
    if (!e.is_object()) return r.fail(here, "not an object");
    FrameEventData ev;
    // Read as a double so that a fraction is noticed and not cut off: 3.0 passes, 2.5 is refused.
    double whole = 0;
    if (!r.name(json::member(e, "name"), here + ".name", ev.name) ||
        !r.number(e, "time", here, ev.time) || !r.timeWithin(ev.time, anim.duration, here) ||
        !r.number(e, "int", here, whole) || !r.number(e, "float", here, ev.floatValue))
      return false;
    auto intValue = json::toInteger<int>(whole);
    if (whole != std::floor(whole) || !intValue) return r.fail(here + ".int", "not a whole number");
    ev.intValue = *intValue;
    const Value& text = json::member(e, "string");
    if (!json::isEmpty(text)) {
      if (!text.is_string()) return r.fail(here + ".string", "not a text");
      ev.stringValue = text.get<std::string>();
    }
    anim.events.push_back(std::move(ev));
  }
  // Stable, so events at the same time keep their order in the file.
  std::stable_sort(anim.events.begin(), anim.events.end(),
                   [](const auto& x, const auto& y) { return x.time < y.time; });
  return true;
}

// Needs the finished slot list for indices and setup poses, and the animation's duration for the
// time check.
bool readMoves(Reader& r, const Value& moves, const std::string& where, float scale,
               const std::vector<SlotData>& slots, AnimationData& anim) {
  if (!r.objectOrAbsent(moves, where)) return false;
  if (!moves.is_object()) return true;
  for (auto it = moves.begin(); it != moves.end(); ++it) {
    std::string here = where + "." + it.key();
    SlotTimeline line;
    line.slot = indexByName(slots, it.key());
    if (line.slot < 0) return r.fail(here, "no such slot");
    const Value& keys = it.value();
    // An empty list is refused, so a stored timeline has at least one key.
    if (!keys.is_array() || keys.empty()) return r.fail(here, "not a list of keys");
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string kat = at(here, k);
      if (!keys[k].is_object()) return r.fail(kat, "not an object");
      // Members a key leaves out come from the slot's setup pose, not from the key before. With
      // setup x 5, a key at x 10 followed by one giving only y moves x back to 5. The setup values
      // are already scaled, and readPose scales just those it reads.
      SlotKey key{.time = 0, .pose = slots[line.slot].setup};
      if (!r.number(keys[k], "time", kat, key.time) ||
          !r.timeWithin(key.time, anim.duration, kat) ||
          !readPose(r, keys[k], kat, scale, key.pose))
        return false;
      line.keys.push_back(key);
    }
    // Stable as well: of two keys at one time, the later in the file stays second, which lets
    // sample jump between them.
    std::stable_sort(line.keys.begin(), line.keys.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
    anim.slots.push_back(std::move(line));
  }
  return true;
}

bool readAnimations(Reader& r, const Value& anims, float scale, const std::vector<SlotData>& slots,
                    std::vector<AnimationData>& out) {
  if (!r.objectOrAbsent(anims, "animations") || !anims.is_object()) return anims.is_null();
  for (auto it = anims.begin(); it != anims.end(); ++it) {
    std::string where = "animations." + it.key();
    const Value& a = it.value();
    if (it.key().empty()) return r.fail("animations", "an animation without a name");
    if (!a.is_object()) return r.fail(where, "not an object");
    if (!json::has(a, "duration")) return r.fail(where, "no duration");
    AnimationData anim;
    anim.name = it.key();
    if (!r.number(a, "duration", where, anim.duration)) return false;
    // Written as a negated comparison so that NaN is refused too. Zero passes and confines events
    // and keys to time 0.
    if (!(anim.duration >= 0)) return r.fail(where + ".duration", "negative");
    // Both calls rely on the duration read above.
    if (!readEvents(r, json::member(a, "events"), where + ".events", anim) ||
        !readMoves(r, json::member(a, "slots"), where + ".slots", scale, slots, anim))
      return false;
    out.push_back(std::move(anim));
  }
  return true;
}

// Works on plain numbers, also for rotation: halfway from 350 to 10 degrees is 180, not 0, and
// going from 0 to 720 makes two full turns.
float lerp(float a, float b, double t) {
  return static_cast<float>(a + (b - a) * t);
}

}  // namespace

// Holds the first pose before the first key and the last pose after the last one, and blends
// linearly in between. With x 0 at time 0 and x 10 at time 2, time 0.5 gives t 0.25 and x 2.5.
SlotPose SlotTimeline::sample(double time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().pose;
  if (time >= keys.back().time) return keys.back().pose;
  // The two returns above put `time` strictly between the first and last key, so `next` has a key
  // before it and is not the end. For inner keys that share a time, sampling exactly there starts
  // from the last of them.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const SlotKey& k) { return t < k.time; });
  const SlotPose& a = (next - 1)->pose;
  const SlotPose& b = next->pose;
  double span = next->time - (next - 1)->time;
  double t = span > 0 ? (time - (next - 1)->time) / span : 1.0;
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t),
          lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
}

// The bounds stay zero in size; the path is kept so that messages can still name the descriptor.
SkeletonData SkeletonData::empty(std::string path) {
  SkeletonData d;
  d.path_ = std::move(path);
  return d;
}

int SkeletonData::findBone(std::string_view name) const {
  return indexByName(bones_, name);
}

int SkeletonData::findSlot(std::string_view name) const {
  return indexByName(slots_, name);
}

// The pointer leads into this object's own list, so the caller must keep the data alive while
// using it.
const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  int i = indexByName(animations_, name);
  return i < 0 ? nullptr : &animations_[i];
}

std::optional<SkeletonData> SkeletonData::parse(std::string_view text, float scale,
                                                std::string& error) {
  error.clear();
  Reader r(error);
  // The negated comparison refuses zero, negative numbers and NaN; infinity needs the second test.
  if (!(scale > 0) || !std::isfinite(scale)) {
    r.fail("scale", "must be a positive number");
    return std::nullopt;
  }
  auto root = json::parse(text);
  if (!root || !root->is_object()) {
    r.fail("descriptor", root ? "not a JSON object" : "not valid JSON");
    return std::nullopt;
  }
  SkeletonData d;
  // The order matters: slots look up bones, and animations look up slots and copy their setup
  // poses. The chain stops at the first failure, and the partly filled object is then dropped.
  bool ok = readBones(r, json::member(*root, "bones"), scale, d.bones_) &&
            readSlots(r, json::member(*root, "slots"), scale, d.bones_, d.slots_) &&
            readBounds(r, json::member(*root, "bounds"), scale, d.bounds_) &&
            readAnimations(r, json::member(*root, "animations"), scale, d.slots_, d.animations_);
  if (!ok) return std::nullopt;
  return d;
}

}  // namespace engine
