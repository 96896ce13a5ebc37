/*
 * Serves mail pages and friend lists, and the requests that change them, from the "mail" fixture
 * and each player's scratch state. ownList() copies a player's list into scratch on first use, and
 * handlers then read and change that copy, leaving the fixture as the starting point. Friend and
 * application lists hold ids only; playerRow() looks up the details for each answer. Handlers that
 * can be refused through the fixture call refusal() before touching a list, so a refused request
 * changes nothing.
 */
#include "tools/testserver/MailInterfaces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/ErrorIds.h"

// Mail and friends over data/mail.json:
//   "pageSize": mails a page (10);
//   "mails": {uId: [mail rows]}: the player mails, newest first; "delMail" removes one for good;
//   "systemMails": {uId: "id,time;id,time"}: announced with every mail page;
//   "systemMailContent": {id: row}: what "smailIds" asks for;
//   "players": {uid: {"uname", "level", "loginTime", ...}}: everybody the friend interfaces know;
//   "friends", "applications": {uId: [uid, ...]}; "friendPageSize" (10);
//   "random": [uid, ...]: the candidates of "randFriend";
//   "errors": {interface: error id}: that interface is refused with that id (300001 to 300007).
// A player's deleted mails, friends, applications and mails to the staff live in its scratch
// state; the mails to the staff under "staffMail" "sent", for tests to read.

namespace testserver {

namespace {

using engine::json;

const json& mailData(RequestContext& ctx) { return ctx.state.fixture("mail"); }

// Falls back to 0 without a session, as ownList() does, so the fixture key and the scratch owner
// agree.
std::string who(RequestContext& ctx) { return std::to_string(ctx.session ? ctx.session->uId : 0); }

// Zero means the request may go on, which lets handlers test the id and answer with it in one
// condition. The fixture is read at each call, so a test can switch a refusal on or off between
// requests.
int refusal(RequestContext& ctx, const char* name) {
    return engine::readInt(engine::readObject(mailData(ctx), "errors"), name, 0);
}

// A list of the player's own, started from the fixture on first use.
json& ownList(RequestContext& ctx, const char* key) {
    json& state = ctx.state.scratch(ctx.session ? ctx.session->uId : 0, "mail");
    json& list = state[key];
    // Being an array marks the list as started. A list emptied by deletions is still an array, so
    // removing the last mail does not bring the fixture's mails back.
    if (!list.is_array()) {
        list = json::array();
        for (const json& v : engine::readArray(engine::readObject(mailData(ctx), key), who(ctx))) list.push_back(v);
    }
    return list;
}

// In the fixture the id is the key of the row, so it is written into the copy as a field. The
// caller gets an object with at least "uid".
json playerRow(RequestContext& ctx, int uid) {
    json row = engine::readObject(engine::readObject(mailData(ctx), "players"), std::to_string(uid));
    if (!row.is_object()) row = json::object();
    row["uid"] = uid;
    return row;
}

// Pages count from 1, and `pages` receives their number, rounded up and at least 1. With 23 ids at
// 10 a page, (23 + 9) / 10 gives 3, and page 3 covers indexes 20 to 22. A page past the end has no
// rows. The size is held at 1 or more so the division cannot be by zero.
json pageOf(RequestContext& ctx, const json& uids, int page, int& pages) {
    const int size = std::max(1, engine::readInt(mailData(ctx), "friendPageSize", 10));
    const int count = static_cast<int>(uids.size());
    pages = std::max(1, (count + size - 1) / size);
    json rows = json::array();
    for (int i = (page - 1) * size; i >= 0 && i < count && i < page * size; ++i)
        rows.push_back(playerRow(ctx, engine::asInt(uids[static_cast<std::size_t>(i)])));
    return rows;
}

// Removes the first match and returns at once, because erasing invalidates the iterator. The
// result tells callers whether the id was listed, which they use to refuse the request.
bool removeUid(json& list, int uid) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (engine::asInt(*it) == uid) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

Reply getAllMails(RequestContext& ctx) {
    const int page = std::max(1, engine::readInt(ctx.body, "k", 1));
    const int size = std::max(1, engine::readInt(mailData(ctx), "pageSize", 10));
    const json& mails = ownList(ctx, "mails");
    const int count = static_cast<int>(mails.size());
    json rows = json::array();
    for (int i = (page - 1) * size; i < count && i < page * size; ++i) rows.push_back(mails[static_cast<std::size_t>(i)]);
    json smails = json::array();
    const json& content = engine::readObject(mailData(ctx), "systemMailContent");
    const std::string asked = engine::readString(ctx.body, "smailIds");
    std::size_t start = 0;
    // Cuts the id list at commas: "3,5" gives "3" from positions 0 to 1, then "5" from 2 to 3, and
    // start 4 ends the loop. An id without content is left out of the answer and does not make the
    // request fail.
    while (start < asked.size()) {
        std::size_t end = asked.find(',', start);
        if (end == std::string::npos) end = asked.size();
        const json& row = engine::readObject(content, asked.substr(start, end - start));
        if (row.is_object() && !row.empty()) smails.push_back(row);
        start = end + 1;
    }
    // "total" is the number of pages, not of mails: 11 mails at 10 a page give 2, and an empty box
    // gives 1.
    json data = {{"mails", rows}, {"smails", smails}, {"total", std::max(1, (count + size - 1) / size)}};
    const std::string announced = engine::readString(engine::readObject(mailData(ctx), "systemMails"), who(ctx));
    // The key is present only when there is something to announce.
    if (!announced.empty()) data["systemMails"] = announced;
    return Reply::ok(data);
}

Reply delMail(RequestContext& ctx) {
    if (int id = refusal(ctx, "delMail")) return Reply::error(id);
    json& mails = ownList(ctx, "mails");
    const int id = engine::readInt(ctx.body, "umailId");
    // Works on the scratch copy, so later mails move up and the first mail of page 2 becomes the
    // last of page 1. Deleting the same id again finds no row and is refused, unless the list held
    // it twice.
    for (auto it = mails.begin(); it != mails.end(); ++it) {
        if (engine::readInt(*it, "umailId") == id) {
            mails.erase(it);
            return Reply::ok(json());
        }
    }
    return Reply::error(error_id::kRefused);
}

Reply sendMailToSystem(RequestContext& ctx) {
    if (int id = refusal(ctx, "sendMailToSystem")) return Reply::error(id);
    // The fixture plays no part here: the list starts empty and grows in the order the mails are
    // sent.
    json& sent = ctx.state.scratch(ctx.session ? ctx.session->uId : 0, "staffMail")["sent"];
    if (!sent.is_array()) sent = json::array();
    sent.push_back({{"subject", engine::readString(ctx.body, "subject")},
                    {"message", engine::readString(ctx.body, "message")}});
    return Reply::ok(json());
}

Reply getFriends(RequestContext& ctx) {
    if (int id = refusal(ctx, "getFriends")) return Reply::error(id);
    const json& friends = ownList(ctx, "friends");
    int pages = 1;
    json rows = pageOf(ctx, friends, std::max(1, engine::readInt(ctx.body, "k", 1)), pages);
    // "page" carries the number of pages, not the page asked for, and "friendNum" counts the whole
    // list rather than the rows sent.
    return Reply::ok({{"friends", rows}, {"page", pages}, {"friendNum", friends.size()}});
}

Reply getApplications(RequestContext& ctx) {
    if (int id = refusal(ctx, "getApplications")) return Reply::error(id);
    int pages = 1;
    // pageOf() has to run before the reply is built, since it fills `pages`.
    json rows = pageOf(ctx, ownList(ctx, "applications"), std::max(1, engine::readInt(ctx.body, "k", 1)), pages);
    return Reply::ok({{"friends", rows}, {"page", pages}});
}

Reply findFriend(RequestContext& ctx) {
    const std::string name = engine::readString(ctx.body, "name");
    if (name.empty()) return Reply::error(300003);
    json rows = json::array();
    // Compares the whole name and goes through all players, so namesakes are all returned. No
    // match gives an empty list, not an error.
    for (const auto& [uid, row] : engine::readObject(mailData(ctx), "players").items())
        if (engine::readString(row, "uname") == name) rows.push_back(playerRow(ctx, engine::asInt(json(uid))));
    return Reply::ok({{"friends", rows}});
}

Reply randFriend(RequestContext& ctx) {
    json rows = json::array();
    // Nothing is drawn by chance: the candidates come in fixture order, so a test gets the same
    // rows each time.
    for (const json& uid : engine::readArray(mailData(ctx), "random")) rows.push_back(playerRow(ctx, engine::asInt(uid)));
    return Reply::ok({{"friends", rows}});
}

Reply sendApplicationMessage(RequestContext& ctx) {
    if (int id = refusal(ctx, "sendApplicationMessage")) return Reply::error(id);
    return Reply::ok(json());
}

Reply sendAddFriendMessage(RequestContext& ctx) {
    if (int id = refusal(ctx, "sendAddFriendMessage")) return Reply::error(id);
    const int uid = engine::readInt(ctx.body, "friendUid");
    // The application is removed whatever the flag says, and only flag 1 adds a friend. Answering
    // it a second time is therefore refused, unless the id was listed twice.
    if (!removeUid(ownList(ctx, "applications"), uid)) return Reply::error(error_id::kRefused);
    if (engine::readInt(ctx.body, "flag") == 1) ownList(ctx, "friends").push_back(uid);
    return Reply::ok({{"friendUid", uid}});
}

Reply delFriend(RequestContext& ctx) {
    if (int id = refusal(ctx, "delFriend")) return Reply::error(id);
    if (!removeUid(ownList(ctx, "friends"), engine::readInt(ctx.body, "friendUid"))) return Reply::error(error_id::kRefused);
    return Reply::ok(json());
}

Reply givePower(RequestContext& ctx) {
    if (int id = refusal(ctx, "givePower")) return Reply::error(id);
    return Reply::ok(json());
}

Reply getPower(RequestContext& ctx) {
    if (int id = refusal(ctx, "getPower")) return Reply::error(id);
    return Reply::ok(json());
}

}  // namespace

// The client signs the fields in the order listed, so a list must not be reordered or extended on
// this side alone. The separate "tid" names the field whose token gives the handler its session,
// on which the player's own lists depend.
void MailInterfaces::addTo(InterfaceTable& table) {
    table.add({"getAllMails", {"uid", "tid", "k", "smailIds"}, "tid", getAllMails});
    table.add({"delMail", {"uid", "tid", "umailId"}, "tid", delMail});
    table.add({"sendMailToSystem", {"uid", "tid", "subject", "message"}, "tid", sendMailToSystem});
    table.add({"getFriends", {"uid", "tid", "k"}, "tid", getFriends});
    table.add({"getApplications", {"uid", "tid", "k"}, "tid", getApplications});
    table.add({"findFriend", {"uid", "tid", "name"}, "tid", findFriend});
    table.add({"randFriend", {"uid", "tid"}, "tid", randFriend});
    table.add({"sendApplicationMessage", {"uid", "tid", "friendUid"}, "tid", sendApplicationMessage});
    table.add({"sendAddFriendMessage", {"uid", "tid", "friendUid", "flag"}, "tid", sendAddFriendMessage});
    table.add({"delFriend", {"uid", "tid", "friendUid"}, "tid", delFriend});
    table.add({"givePower", {"uid", "tid", "friendUid"}, "tid", givePower});
    table.add({"getPower", {"uid", "tid", "friendUid"}, "tid", getPower});
}

}  // namespace testserver
