/*
 * Answers a call in two stages: an entry from the settings file is tried first, and the subclass's
 * built-in answer steps in when there is no entry or it cannot be used. An entry is laid over a
 * base answer, so it may change only the return value or only the reports. The reports are then
 * queued on the context and the value is returned directly. The one state kept between calls is a
 * counter per function, which selects the element of a list entry.
 */
#include "engine/native/ScriptedExtension.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"
#include "engine/native/ExtensionContext.h"

namespace engine {

namespace {

void traceEntry(const std::string& path, const std::string& function, const char* why) {
  std::fprintf(stderr, "[native] %s: entry \"%s\" ignored (%s); built-in answer used\n", path.c_str(),
               function.c_str(), why);
}

// The reports of a "status" list, or empty when the list is malformed.
std::optional<std::vector<ScriptedExtension::StatusReport>> readStatus(const json& list) {
  if (!list.is_array()) return std::nullopt;
  std::vector<ScriptedExtension::StatusReport> out;
  for (const auto& item : list) {
    // One bad item rejects the whole list, so a half-read script is never sent.
    if (!item.is_object() || !hasKey(item, "code")) return std::nullopt;
    ScriptedExtension::StatusReport r;
    r.code = readString(item, "code");
    const json* level = findKey(item, "level");
    // Text is taken as it is, while a number or object is turned into JSON text; a missing or null
    // level stays empty.
    if (level && level->is_string()) r.level = level->get<std::string>();
    else if (level && !level->is_null()) r.level = dumpJson(*level);
    // A delay of 0 or -5 becomes 1.
    r.delayFrames = std::max(readInt(item, "delayFrames", 1), 1);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

ScriptedExtension::ScriptedExtension(std::string id) : id_(std::move(id)) {}

std::string ScriptedExtension::settingsPath() const { return "native/" + id_ + ".json"; }

std::optional<ScriptedExtension::Answer> ScriptedExtension::outcomeAnswer(const std::string&, const std::string&,
                                                                          const std::vector<json>&) {
  return std::nullopt;
}

json ScriptedExtension::handleCall(ExtensionContext& context, const std::string& function,
                                   const std::vector<json>& args) {
  // Counted from 0 on every call, scripted or not: a list added to the file after two calls starts
  // at its third element.
  const std::size_t index = callsByFunction_[function]++;
  std::optional<Answer> answer;
  if (auto entry = scriptedEntry(function, index)) answer = applyEntry(*entry, function, args);
  // Also reached when applyEntry() rejected the entry. After a malformed status list
  // defaultAnswer() may already have run for this call, so overrides should not rely on running
  // once.
  if (!answer) answer = defaultAnswer(function, args);
  if (!answer) {
    std::fprintf(stderr, "[native] %s has no function %s\n", id_.c_str(), function.c_str());
    return nullptr;
  }
  for (auto& s : answer->status) context.sendStatus(std::move(s.code), std::move(s.level), s.delayFrames);
  return std::move(answer->value);
}

std::optional<json> ScriptedExtension::scriptedEntry(const std::string& function, std::size_t callIndex) const {
  FileSystem& files = FileSystem::getInstance();
  if (files.storageDir().empty()) return std::nullopt;
  const std::string path = settingsPath();
  auto text = files.readStorage(path);
  if (!text) return std::nullopt;  // no settings: the built-in answers
  std::string error;
  auto doc = parseJson(*text, error);
  if (!doc || !doc->is_object()) {
    std::fprintf(stderr, "[native] %s unreadable (%s); built-in answers used\n", path.c_str(),
                 doc ? "not a JSON object" : error.c_str());
    return std::nullopt;
  }
  const json* entry = findKey(*doc, function);
  // A null entry, like an empty list below, counts as no entry and leaves no trace line.
  if (!entry || entry->is_null()) return std::nullopt;
  if (entry->is_array()) {
    if (entry->empty()) return std::nullopt;
    // The index stops at the last element: with three answers, calls 0, 1, 2, 3 and 4 use elements
    // 0, 1, 2, 2 and 2.
    entry = &(*entry)[std::min(callIndex, entry->size() - 1)];
  }
  if (!entry->is_object()) {
    traceEntry(path, function, "not an object");
    return std::nullopt;
  }
  // Returned as a copy, since entry points into doc, which ends with this function.
  return *entry;
}

std::optional<ScriptedExtension::Answer> ScriptedExtension::applyEntry(const json& entry, const std::string& function,
                                                                       const std::vector<json>& args) {
  const std::string path = settingsPath();
  std::optional<Answer> base;
  if (hasKey(entry, "outcome")) {
    // An unknown outcome discards the whole entry, even if it also has a "return" or "status".
    base = outcomeAnswer(function, readString(entry, "outcome"), args);
    if (!base) {
      traceEntry(path, function, "unknown outcome");
      return std::nullopt;
    }
  } else {
    base = defaultAnswer(function, args);
  }
  Answer answer = base ? std::move(*base) : Answer{};
  if (const json* value = findKey(entry, "return")) answer.value = *value;
  // The list replaces the base reports rather than adding to them, so "status": [] silences the
  // built-in ones.
  if (const json* status = findKey(entry, "status")) {
    auto reports = readStatus(*status);
    if (!reports) {
      traceEntry(path, function, "malformed status list");
      return std::nullopt;
    }
    answer.status = std::move(*reports);
  }
  return answer;
}

}  // namespace engine
