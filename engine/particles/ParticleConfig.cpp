/*
 * Turns particle XML into a ParticleConfig that starts from the struct's defaults. Reader indexes
 * the root's child elements by lower-case name, and fromXml() then pulls each setting through it,
 * overwriting a field only when a finite number is found. Counts and times are clamped here; the
 * other numbers are taken as they come.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <pugixml.hpp>

#include "engine/data/TextConvert.h"
#include "engine/data/Xml.h"

namespace engine {

namespace {

// Holds node handles that point into the parsed document, so it must not outlive the document it
// was built from.
class Reader {
 public:
  explicit Reader(pugi::xml_node root) {
    // emplace() keeps the first entry for a key, so when an element is repeated the first one
    // wins.
    for (pugi::xml_node n : root.children())
      if (n.type() == pugi::node_element) nodes_.emplace(lowerAscii(n.name()), n);
  }
  pugi::xml_node node(std::string_view name) const {
    auto it = nodes_.find(lowerAscii(name));
    return it == nodes_.end() ? pugi::xml_node() : it->second;
  }
  // The first of the names that is present; designer versions spell some of them differently.
  template <typename T>
  void number(std::initializer_list<std::string_view> names, const char* attr, T& out) const {
    // The search ends at the first name that has the attribute, even if its value is not finite;
    // out then keeps its default and later spellings are not tried.
    for (auto name : names) {
      pugi::xml_node n = node(name);
      if (!n || !hasAttr(n, attr)) continue;
      const double v = attrDouble(n, attr, static_cast<double>(out));
      if (std::isfinite(v)) out = static_cast<T>(v);
      return;
    }
  }
  void color(std::string_view name, ParticleColor& c) const {
    pugi::xml_node n = node(name);
    if (!n) return;
    // The channel's present value is the fallback, so a colour element that gives only red leaves
    // the other three at their defaults.
    auto read = [&](const char* attr, float& v) {
      const double d = attrDouble(n, attr, v);
      if (std::isfinite(d)) v = static_cast<float>(d);
    };
    read("red", c.red);
    read("green", c.green);
    read("blue", c.blue);
    read("alpha", c.alpha);
  }

 private:
  std::map<std::string, pugi::xml_node> nodes_;
};

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromXml(std::string_view xml, std::string* error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed || !doc.document_element()) {
    if (error) *error = std::string("particle configuration is not XML: ") + parsed.description();
    return std::nullopt;
  }
  ParticleConfig c;
  const Reader r(doc.document_element());
  // Read as a double and clamped before the cast, because converting an out-of-range double to int
  // is undefined: 1e12 gives 10000, -5 gives 0 and 12.7 gives 12.
  double maxParticles = c.maxParticles;
  r.number({"maxParticles"}, "value", maxParticles);
  c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0, static_cast<double>(kMaxParticles)));
  r.number({"particleLifeSpan"}, "value", c.lifespan);
  r.number({"particleLifespanVariance"}, "value", c.lifespanVariance);
  c.lifespan = std::max(0.0, c.lifespan);
  c.lifespanVariance = std::max(0.0, c.lifespanVariance);
  r.number({"speed"}, "value", c.speed);
  r.number({"speedVariance"}, "value", c.speedVariance);
  r.number({"angle"}, "value", c.angle);
  r.number({"angleVariance"}, "value", c.angleVariance);
  r.number({"gravity"}, "x", c.gravityX);
  r.number({"gravity"}, "y", c.gravityY);
  r.number({"radialAcceleration"}, "value", c.radialAcceleration);
  // Both spellings are accepted, the shorter one first.
  r.number({"radialAccelVariance", "radialAccelerationVariance"}, "value", c.radialAccelerationVariance);
  r.number({"tangentialAcceleration"}, "value", c.tangentialAcceleration);
  r.number({"tangentialAccelVariance", "tangentialAccelerationVariance"}, "value",
           c.tangentialAccelerationVariance);
  r.number({"startParticleSize"}, "value", c.startSize);
  r.number({"startParticleSizeVariance"}, "value", c.startSizeVariance);
  r.number({"finishParticleSize"}, "value", c.endSize);
  r.number({"finishParticleSizeVariance"}, "value", c.endSizeVariance);
  r.color("startColor", c.startColor);
  r.color("startColorVariance", c.startColorVariance);
  r.color("finishColor", c.endColor);
  r.color("finishColorVariance", c.endColorVariance);
  r.number({"rotationStart"}, "value", c.rotationStart);
  r.number({"rotationStartVariance"}, "value", c.rotationStartVariance);
  r.number({"rotationEnd"}, "value", c.rotationEnd);
  r.number({"rotationEndVariance"}, "value", c.rotationEndVariance);
  r.number({"duration"}, "value", c.duration);
  r.number({"sourcePositionVariance"}, "x", c.emitterVarianceX);
  r.number({"sourcePositionVariance"}, "y", c.emitterVarianceY);
  // Starting from this value makes a file without the element blend normally; of the values a file
  // may give, only 1 selects additive.
  int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA
  r.number({"blendFuncDestination"}, "value", blendDestination);
  c.additive = blendDestination == 1;  // GL_ONE
  if (pugi::xml_node t = r.node("texture")) c.textureName = attrString(t, "name");
  return c;
}

}  // namespace engine
