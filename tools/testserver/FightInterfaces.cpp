#include "tools/testserver/FightInterfaces.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

json& fightState(RequestContext& ctx, int uId) {
    json& mine = ctx.state.scratch(uId, "fight");
    if (!mine.is_object()) mine = json::object();
    return mine;
}

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(',', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// "{{lineup:N}}" → the owned id of line-up card N; a text that is only the mark becomes a number.
void fillLineUp(json& value, const std::vector<std::string>& lineUp) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) fillLineUp(child, lineUp);
        if (value.is_object()) {
            json renamed = json::object();
            bool changed = false;
            for (auto it = value.begin(); it != value.end(); ++it) {
                json key = it.key();
                fillLineUp(key, lineUp);
                const std::string text = key.is_string() ? key.get<std::string>() : key.dump();
                changed = changed || text != it.key();
                renamed[text] = it.value();
            }
            if (changed) value = std::move(renamed);
        }
        return;
    }
    if (!value.is_string()) return;
    const std::string text = value.get<std::string>();
    const std::string open = "{{lineup:";
    if (text.rfind(open, 0) != 0 || text.size() < open.size() + 3 || text.compare(text.size() - 2, 2, "}}") != 0) return;
    const int n = std::atoi(text.substr(open.size(), text.size() - open.size() - 2).c_str());
    if (n < 1 || static_cast<std::size_t>(n) > lineUp.size()) return;
    const std::string id = lineUp[n - 1];
    value = id.find_first_not_of("0123456789") == std::string::npos && !id.empty() ? json(std::stoll(id)) : json(id);
}

json roundsFor(const json& script, FightInterfaces::Part part, json& state) {
    using Part = FightInterfaces::Part;
    switch (part) {
        case Part::Start: state = json::object(); return engine::readArray(script, "start");
        case Part::Replay: state = json::object(); return engine::readArray(script, "replay");
        case Part::Auto: state["over"] = true; return engine::readArray(script, "auto");
        case Part::Turn:
        case Part::End: {
            const int turn = engine::readInt(state, "turn");
            state["turn"] = turn + 1;
            const json& turns = engine::readArray(script, part == Part::Turn ? "turns" : "end");
            if (turns.empty()) return json::array();
            // Past the last scripted turn the last one repeats (its end round closes the fight).
            const json& rounds = turns[std::min<std::size_t>(static_cast<std::size_t>(turn), turns.size() - 1)];
            return rounds.is_array() ? rounds : json::array();
        }
    }
    return json::array();
}

}  // namespace

Reply FightInterfaces::answer(RequestContext& ctx, const Scripted& entry) {
    const json& script = ctx.state.fixture(entry.script);
    const int refuse = engine::readInt(script, "refuse");
    if (refuse != 0) return Reply::error(refuse);
    if (!ctx.session) return Reply::error(error_id::kRefused);
    auto role = ctx.state.findRole(ctx.session->accId, ctx.session->serverId);
    if (!role) return Reply::error(error_id::kNoRole);
    json& player = ctx.state.playerData(*role);

    json rounds = roundsFor(script, entry.part, fightState(ctx, ctx.session->uId));
    fillLineUp(rounds, splitComma(engine::readString(player, "cardList")));

    json data = json::object();
    const bool ends = !rounds.empty() && engine::readInt(rounds.back(), "a1") == 2;
    if (ends && script.contains("reward") && script["reward"].is_object()) {
        for (auto it = script["reward"].begin(); it != script["reward"].end(); ++it) {
            if (it.key() == "user" && it.value().is_object()) {
                for (auto u = it.value().begin(); u != it.value().end(); ++u) player["user"][u.key()] = u.value();
                data["user"] = player["user"];
            } else {
                data[it.key()] = it.value();
            }
        }
    }
    Reply reply = Reply::ok(std::move(data));
    if (entry.roundInData) reply.data["round"] = std::move(rounds);
    else reply.extra["round"] = std::move(rounds);
    return reply;
}

void FightInterfaces::addScripted(InterfaceTable& table, Scripted entry) {
    Interface i;
    i.name = entry.name;
    i.keyFields = entry.keyFields;
    i.tidField = entry.tidField;
    i.handle = [entry](RequestContext& ctx) { return answer(ctx, entry); };
    table.add(std::move(i));
}

void FightInterfaces::addTo(InterfaceTable& table) {
    // The client plays its own demonstration whatever rounds come; the script only accepts or
    // refuses the request.
    addScripted(table, {"tutorialFightShow", {"uId", "tId"}, "tId", "fight-demo", Part::Replay, false});
}

}  // namespace testserver
