/*
 * Splits a typed line into a command word and its arguments, looks the word up in a map and
 * returns the command's answer as text. The built-in commands split their arguments the same way
 * and parse what is left as JSON. Both end in a signal: open through the screen table, fight
 * through fightStarter, which at first points to openFightScene.
 */
#include "application/utils/debug/DebugStatement.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "application/event/GameSignals.h"
#include "application/model/ModuleProxy.h"

namespace dorvane {

namespace {

// The first word and the rest, both without the spaces around them.
std::pair<std::string, std::string> splitWord(const std::string& text) {
  // For "  fight 9 {} " b is 2, e is 7, r is 8 and end is 12, giving "fight" and "9 {}". Blank
  // text gives two empty strings.
  std::size_t b = 0;
  while (b < text.size() && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  std::size_t e = b;
  while (e < text.size() && !std::isspace(static_cast<unsigned char>(text[e]))) ++e;
  std::size_t r = e;
  while (r < text.size() && std::isspace(static_cast<unsigned char>(text[r]))) ++r;
  std::size_t end = text.size();
  while (end > r && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return {text.substr(b, e - b), text.substr(r, end - r)};
}

// Data typed after the name: empty gives none; text that is not JSON is an error.
bool readData(const std::string& text, std::optional<nlohmann::json>& out) {
  if (text.empty()) return true;
  // The false turns exceptions off, so bad text comes back as a discarded value. out is then left
  // as it was.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return false;
  out = std::move(parsed);
  return true;
}

}  // namespace

DebugStatement& DebugStatement::getInstance() {
  static DebugStatement instance;
  return instance;
}

DebugStatement::DebugStatement() : fightStarter(&DebugStatement::openFightScene) {
  add("open", [this](const std::string& args) { return open(args); });
  add("fight", [this](const std::string& args) { return fight(args); });
}

// A word already present is replaced, built-in ones included. It must hold no spaces, or execute
// can never match it.
void DebugStatement::add(const std::string& word, Command command) { commands_[word] = std::move(command); }

std::string DebugStatement::execute(const std::string& statement) {
  const auto [word, args] = splitWord(statement);
  if (word.empty()) return "";
  auto it = commands_.find(word);
  // An empty function counts as unknown, since calling it would throw.
  if (it == commands_.end() || !it->second) return "unknown command: " + word;
  return it->second(args);
}

bool DebugStatement::openScreen(const std::string& name, const std::optional<json>& data) {
  const ModuleProxy& table = ModuleProxy::getInstance();
  // The first match wins in this order, so a name found under both the scene and the popup manager
  // opens the scene.
  for (const char* host : {"SceneManager", "PopupViewManager", "InfoViewManager"}) {
    const auto rows = table.getManager(host);
    if (!rows) return false;
    for (const json& row : *rows) {
      const auto event = row.find("openEvent");
      if (event == row.end() || !event->is_string() || *event != name) continue;
      Payload request = Payload::named(name);
      // Without data the key is left out; a typed null is data and arrives as a JSON null.
      if (data) request.with("data", *data);
      // Scenes hear the scene signal; the popup and the info layer both hear the popup signal.
      if (std::string(host) == "SceneManager") GameSignals::scenesViewSignal.dispatch(request);
      else GameSignals::popupViewSignal.dispatch(request);
      return true;
    }
  }
  return false;
}

void DebugStatement::openFightScene(int type, const json& data) {
  SDL_Log("debug console: fight of kind %d asked; the fight entry is not built yet, opening the battle scene", type);
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_fight_view").with("data", json{{"type", type}, {"data", data}}));
}

std::string DebugStatement::open(const std::string& args) const {
  const auto [name, rest] = splitWord(args);
  if (name.empty()) return "open: which screen?";
  std::optional<json> data;
  if (!readData(rest, data)) return "open " + name + ": the data is not JSON";
  if (!openScreen(name, data)) return "open " + name + ": no such name in the screen table";
  return "opened " + name;
}

std::string DebugStatement::fight(const std::string& args) const {
  const auto [word, rest] = splitWord(args);
  std::size_t used = 0;
  int type = 0;
  try {
    type = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops at the first character it can't use: "9x" gives used 1 against a size of 2 and is
  // refused. A number too large for int throws and leaves used at 0. An empty word would match
  // that 0, hence its own test.
  if (word.empty() || used != word.size()) return "fight: the kind must be a number";
  std::optional<json> data;
  if (!readData(rest, data)) return "fight " + word + ": the data is not JSON";
  if (!fightStarter) return "fight: nothing starts fights";
  // "fight 9" alone passes 9 and an empty object, so the starter gets an object when nothing was
  // typed.
  fightStarter(type, data.value_or(json::object()));
  return "fight of kind " + word + " started";
}

}  // namespace dorvane
