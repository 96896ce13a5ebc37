#include "tools/testserver/ChannelInterfaces.h"

#include <string>

#include "tools/testserver/ErrorIds.h"

namespace testserver {

namespace {

using engine::json;

// `userField` names the body field that identifies the channel's user; `sessionField` the
// channel's login proof, or null when the channel sends none.
Interface verify(std::string name, std::vector<std::string> keyFields, const char* userField,
                 const char* sessionField) {
    auto handle = [userField, sessionField](RequestContext& ctx) {
        const std::string user = engine::readString(ctx.body, userField);
        const bool proved = sessionField == nullptr || !engine::readString(ctx.body, sessionField).empty();
        if (user.empty() || !proved) return Reply::error(error_id::kRefused);
        const int accId = ctx.state.channelAccount(engine::readInt(ctx.body, "type"), user);
        return Reply::ok({{"accId", accId}, {"showServ", ctx.state.serverRows()}});
    };
    return Interface{std::move(name), std::move(keyFields), "", handle};
}

}  // namespace

void ChannelInterfaces::addTo(InterfaceTable& table) {
    // The UC session stands for its user; its key takes "type" before "serverid".
    table.add(verify("ucVerifySession", {"session", "type", "serverid"}, "session", nullptr));
    // Wandoujia and iapppay share one interface.
    table.add(verify("channelReg", {"openId", "type"}, "openId", nullptr));
    for (const char* name : {"xiaomiVerifySession", "baidu91VerifySession", "downVerifySession",
                             "baiduVerifySession", "wanVerifySession", "snailVerifySession"}) {
        table.add(verify(name, {"uid", "session", "type"}, "uid", "session"));
    }
}

}  // namespace testserver
