/*
 * Serves the star rewards of story maps: one request shows which rewards are open or claimed, the
 * other claims one. Both work out the map's fame afresh from the stage fixture and the player's
 * "stage-stars" scratch state, which the stage fights fill. Claims are remembered in
 * "fame-claimed" scratch state, so showing and claiming agree.
 */
#include "tools/testserver/StoryMapInterfaces.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// The fame rewards of a map the fixture does not know, one not reached yet, one claimed already.
constexpr int kNoSuchAward = 810001;
constexpr int kAwardNotReached = 810002;
constexpr int kAwardClaimed = 810003;

// The fame of a map: the stars of its stages (a stage id starts with the map's fame key), from
// the stars every player is given and those won on this server.
int fame(RequestContext& ctx, int pointId) {
    // With pointId 8, given "801,2;802,3;901,1" and a win of 3 stars on 801, the fame is 3 + 3 =
    // 6; stage 901 belongs elsewhere.
    const std::string prefix = std::to_string(pointId);
    json stars = json::object();
    const std::string given = engine::readString(ctx.state.fixture("stage"), "points");
    std::size_t start = 0;
    while (start < given.size()) {
        std::size_t end = given.find(';', start);
        if (end == std::string::npos) end = given.size();
        const std::string entry = given.substr(start, end - start);
        const std::size_t comma = entry.find(',');
        if (comma != std::string::npos) stars[entry.substr(0, comma)] = std::atoi(entry.c_str() + comma + 1);
        start = end + 1;
    }
    const json& won = ctx.state.scratch(ctx.session->uId, "stage-stars");
    // The better of the given and the won stars counts, so replaying a stage with fewer stars
    // never lowers the fame.
    if (won.is_object())
        for (auto it = won.begin(); it != won.end(); ++it)
            stars[it.key()] = std::max(engine::asInt(stars.value(it.key(), json(0)), 0), engine::asInt(it.value(), 0));
    int total = 0;
    // The key must be longer than the prefix, so an entry for the map's own key is not counted as
    // a stage.
    for (auto it = stars.begin(); it != stars.end(); ++it)
        if (it.key().size() > prefix.size() && it.key().rfind(prefix, 0) == 0) total += engine::asInt(it.value(), 0);
    return total;
}

// The map's rewards: [{"id", "levelNum", "award"}] under its fame key.
const json& awards(RequestContext& ctx, int pointId) {
    return engine::readArray(engine::readObject(ctx.state.fixture("story-map"), "fame"), std::to_string(pointId));
}

bool ownRequest(RequestContext& ctx) {
    return ctx.session && engine::readInt(ctx.body, "uid") == ctx.session->uId;
}

Reply showPointAward(RequestContext& ctx) {
    if (!ownRequest(ctx)) return Reply::error(error_id::kRefused);
    const int pointId = engine::readInt(ctx.body, "pointId");
    const json& rows = awards(ctx, pointId);
    if (rows.empty()) return Reply::error(kNoSuchAward);
    const int earned = fame(ctx, pointId);
    const json& claimed = ctx.state.scratch(ctx.session->uId, "fame-claimed");
    json states = json::object();
    for (const json& row : rows) {
        const std::string id = std::to_string(engine::readInt(row, "id"));
        // 2 is claimed and 1 is ready to claim; a reward still out of reach is left out of the
        // reply. Claimed is tested first, as its fame is reached too.
        if (claimed.contains(id)) states[id] = 2;
        else if (earned >= engine::readInt(row, "levelNum")) states[id] = 1;
    }
    return Reply::ok({{"pointAward", states}});
}

Reply getPointAward(RequestContext& ctx) {
    if (!ownRequest(ctx)) return Reply::error(error_id::kRefused);
    const int pointId = engine::readInt(ctx.body, "pointId");
    const int awardId = engine::readInt(ctx.body, "pointAwardId");
    for (const json& row : awards(ctx, pointId)) {
        if (engine::readInt(row, "id") != awardId) continue;
        json& claimed = ctx.state.scratch(ctx.session->uId, "fame-claimed");
        const std::string id = std::to_string(awardId);
        if (claimed.contains(id)) return Reply::error(kAwardClaimed);
        if (fame(ctx, pointId) < engine::readInt(row, "levelNum")) return Reply::error(kAwardNotReached);
        // Marked only after both refusals are ruled out. The mark is kept by reward id alone,
        // without the map, so ids must differ between maps.
        claimed[id] = 1;
        return Reply::ok();
    }
    return Reply::error(kNoSuchAward);
}

}  // namespace

void StoryMapInterfaces::addTo(InterfaceTable& table) {
    table.add({"showPointAward", {"uid", "tid", "pointId"}, "tid", showPointAward});
    table.add({"getPointAward", {"uid", "tid", "pointId", "pointAwardId"}, "tid", getPointAward});
}

}  // namespace testserver
