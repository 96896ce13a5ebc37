#pragma once

// Error ids of the game's error table that this server answers with.
namespace testserver::error_id {

inline constexpr int kRefused = 901;          // a request this server will not serve (no such area)
inline constexpr int kUnknownTid = 990;       // login token unknown or replaced
inline constexpr int kWrongKey = 998;         // request key missing or wrong, or no JSON body
inline constexpr int kNameLength = 100001;    // account name not 7 to 15 characters
inline constexpr int kPasswordLength = 100002;
inline constexpr int kPasswordsDiffer = 100003;
inline constexpr int kAccountExists = 100004;
inline constexpr int kWrongLogin = 100005;    // wrong name or password
inline constexpr int kNoRole = 100006;        // the account has no role on this server area
inline constexpr int kRoleNameTaken = 100008;
inline constexpr int kRoleNameBlocked = 100009;

inline constexpr int kNoSuchGoods = 600001;   // the shop sells no such goods that way
inline constexpr int kShortOfMoney = 600002;  // not enough of the goods' currency
inline constexpr int kSoldOut = 600003;       // no purchases of the goods left
inline constexpr int kShortOfVip = 600004;    // the pack needs a higher VIP level
}  // namespace testserver::error_id
