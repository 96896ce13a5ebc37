/*
 * Runs a turn-based fight of a player's line-up against up to three monsters, with the whole state
 * kept in the JSON object f. open must come first: it fills f, deals the first hand and returns
 * the opening message. For each turn playedCards checks the request against the hand stored in f,
 * and battleRound applies the strikes, updates the HP and deals again. Since battleRound replaces
 * that hand, playedCards has to run before it. decided then needs both f and the round just
 * returned, because a round without a next hand marks the end.
 */
#include "tools/testserver/PveBattle.h"
#include "tools/testserver/TextSplit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace testserver {

namespace {

using engine::json;

constexpr int kHandSize = 3;
constexpr int kMostPlayed = 3;

std::string joinInts(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// Fallen monsters stay in f with 0 HP and are filtered out here, so the order of the result is
// that of the line-up.
std::vector<int> aliveMonsters(const json& f) {
    std::vector<int> out;
    for (const json& m : engine::readArray(f, "monsters"))
        if (engine::readInt(m, "hp") > 0) out.push_back(engine::readInt(m, "sid"));
    return out;
}

// The pointer leads into f, so writes through it change the fight. It is null for an unknown sid;
// callers use sids taken from aliveMonsters and do not check.
json* monsterBySid(json& f, int sid) {
    for (json& m : f["monsters"])
        if (engine::readInt(m, "sid") == sid) return &m;
    return nullptr;
}

// The next hand: up to three line-up cards, taken in turn, while the deck lasts.
std::vector<int> deal(json& f) {
    std::vector<int> hand;
    const json& cards = engine::readArray(f, "cards");
    int left = engine::readInt(f, "left");
    int next = engine::readInt(f, "next");
    // The number of cards is a limit too, so one hand never holds the same card twice: two cards
    // with 9 left deal 2. Without cards nothing is wanted, and the modulo in the loop is not
    // reached.
    const int want = std::min<int>({kHandSize, left, static_cast<int>(cards.size())});
    for (int i = 0; i < want; ++i) {
        // Wraps around the line-up: with five cards and next at 3, the hand takes indexes 3, 4 and
        // 0, and next is stored as 1.
        hand.push_back(engine::readInt(cards[static_cast<std::size_t>(next % cards.size())], "sid"));
        ++next;
    }
    f["next"] = next % std::max<std::size_t>(cards.size(), 1);
    f["left"] = left - want;
    // Kept in f because playedCards accepts only ids from this hand.
    f["hand"] = hand;
    return hand;
}

json hpOfMonsters(const json& f) {
    json hp = json::object();
    for (const json& m : engine::readArray(f, "monsters")) hp[std::to_string(engine::readInt(m, "sid"))] = engine::readInt(m, "hp");
    return hp;
}

bool listed(const json& list, int value) {
    return std::any_of(list.begin(), list.end(), [value](const json& v) { return engine::asInt(v, 0) == value; });
}

// One battle round: the played cards strike together, at the picked monster (the first standing
// one when that one has fallen), or at every standing monster in the stage's group turns; a
// stage's chase hits the survivors again, and the stage's HP change of a strike goes to the
// player. Then every standing monster hits the player, with its own chase when it has one. The
// round carries the HP as it stood before its actions (the client plays the changes down from
// there) and the next hand.
json battleRoundOf(json& f, const std::vector<int>& played, int target) {
    // A fight that has no turn yet reads as 0, so its first round is turn 1, and groupTurns is
    // matched against this count.
    const int turn = engine::readInt(f, "turn") + 1;
    f["turn"] = turn;
    const json monstersBefore = hpOfMonsters(f);
    const int hpBefore = engine::readInt(f, "hp");
    const int total = engine::readInt(f, "total", hpBefore);
    int playerHp = hpBefore;
    json actions = json::array();
    int attack = 0;
    // The attacks are summed, not split: two cards of 60 strike each monster hit for 120.
    for (int sid : played)
        for (const json& c : engine::readArray(f, "cards"))
            if (engine::readInt(c, "sid") == sid) attack += engine::readInt(c, "att");
    const std::vector<int> standing = aliveMonsters(f);
    // With no card played the strike is left out, but the monsters still hit back below.
    if (!played.empty() && !standing.empty()) {
        const bool group = listed(engine::readArray(f, "groupTurns"), turn);
        std::vector<int> hit;
        if (group) hit = standing;
        else hit.push_back(std::find(standing.begin(), standing.end(), target) != standing.end() ? target : standing.front());
        // Takes the damage from the HP in f and returns the text for the reply, such as
        // "4,120;5,120". The text holds the full damage even when a monster had less HP left. The
        // chase runs over the same list, so a monster felled by the first strike is named again
        // and stays at 0.
        auto strike = [&](int damage) {
            std::string text;
            for (int sid : hit) {
                json* monster = monsterBySid(f, sid);
                (*monster)["hp"] = std::max(0, engine::readInt(*monster, "hp") - damage);
                if (!text.empty()) text += ';';
                text += std::to_string(sid);
                text += ',';
                text += std::to_string(damage);
            }
            return text;
        };
        // The strike happens while this object is built, so the HP read for the chase below is
        // already reduced.
        json action = {{"c1", "0,0"}, {"c2", played.front()}, {"c3", group ? "0" : std::to_string(hit.front())},
                       {"d1", group ? 1 : 0}, {"d2", strike(attack)}};
        // The client plays the chase only while one of the struck is standing.
        const int chase = engine::readInt(f, "chase");
        const bool anyStanding = std::any_of(hit.begin(), hit.end(), [&](int sid) { return engine::readInt(*monsterBySid(f, sid), "hp") > 0; });
        if (chase > 0 && anyStanding) action["d3"] = strike(chase);
        const std::string change = engine::readString(f, "strikeHpChange");
        if (!change.empty()) {
            action["d4"] = change;
            int sum = 0;
            for (const std::string& entry : split(change, ';')) {
                const auto parts = split(entry, ',');
                if (parts.size() < 2) continue;
                const int value = std::atoi(parts[1].c_str());
                // A first number above 0 makes the entry a loss, otherwise it is a gain:
                // "1,50;0,20" changes the player's HP by -50 + 20 = -30.
                sum += std::atoi(parts[0].c_str()) > 0 ? -value : value;
            }
            // Healing stops at the HP the fight began with, though d4 carries the change as
            // written.
            playerHp = std::clamp(playerHp + sum, 0, total);
        }
        actions.push_back(std::move(action));
    }
    // Asks again who is standing, so monsters felled in this round do not hit back.
    for (const int sid : aliveMonsters(f)) {
        // Once the player is down, the remaining monsters add no action.
        if (playerHp <= 0) break;
        const json& monster = *monsterBySid(f, sid);
        const int hit = engine::readInt(monster, "att");
        const int chase = engine::readInt(monster, "chase");
        json action = {{"c1", "0,0"}, {"c2", sid}, {"c3", "0"}, {"d1", 0}, {"d2", std::to_string(hit)}};
        if (chase > 0) action["d3"] = std::to_string(chase);
        playerHp = std::max(0, playerHp - hit - chase);
        actions.push_back(std::move(action));
    }
    f["hp"] = playerHp;
    json round = {{"a1", 1}, {"a2", actions}, {"p2", hpBefore}, {"p5", joinInts(played)}, {"e3", monstersBefore}};
    // An empty deck ends the fight only after the last hand is played. A deck of 9 with three
    // cards deals 3 at the opening and 3 after each of the first two rounds, so the third round is
    // the last.
    const bool over = aliveMonsters(f).empty() || playerHp <= 0 || engine::readInt(f, "left") <= 0;
    if (!over) {
        // Dealing comes before p3 is read, so p3 counts what is left after this hand. A finished
        // fight gets no p1, which decided relies on.
        round["p1"] = joinInts(deal(f));
        round["p3"] = engine::readInt(f, "left");
    }
    return round;
}

// The client's formula for a card or a piece at a level, in 32-bit integers.
int atLevel(const pugi::xml_node& row, const char* base, const char* growth, int level) {
    // Level 1 is the bare base; a base of 100 with a growth of 10 gives 140 at level 5.
    return row.attribute(base).as_int() + (level - 1) * row.attribute(growth).as_int();
}

// An owned card that is not found keeps its id with 0 HP and 0 attack, so it still takes its place
// in the line-up.
PveBattle::Fighter fighterOf(const ShippedTables& tables, const json& owned, const std::string& id) {
    PveBattle::Fighter f{id, 0, 0};
    if (!owned.is_object()) return f;
    const pugi::xml_node row = tables.card(std::to_string(engine::readInt64(owned, "cardId")));
    const int level = std::max(1, engine::readInt(owned, "cardLevel", 1));
    f.hp = atLevel(row, "hpBase", "hpUpgrade", level);
    f.atk = atLevel(row, "atkBase", "atkUpgrade", level);
    return f;
}

void wear(const ShippedTables& tables, const json& piece, PveBattle::Fighter& f) {
    if (!piece.is_object()) return;
    const pugi::xml_node row = tables.equip(std::to_string(engine::readInt64(piece, "equipId")));
    const int level = std::max(1, engine::readInt(piece, "cardLevel", 1));
    // A negative value counts as 0, so a piece cannot weaken its wearer.
    f.hp += std::max(0, atLevel(row, "hpBase", "hpUpgrade", level));
    f.atk += std::max(0, atLevel(row, "atkBase", "atkUpgrade", level));
}

}  // namespace

std::vector<PveBattle::Fighter> PveBattle::lineUp(const ShippedTables& tables, const json& player) {
    std::vector<Fighter> out;
    const json& cards = engine::readObject(player, "guardCard");
    const json& pieces = engine::readObject(player, "equipCard");
    const json& lines = engine::readArray(player, "equipList");
    const std::vector<std::string> slots = split(engine::readString(player, "cardList"), ',');
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const std::string& id = slots[slot];
        // An empty slot is skipped, but the slot number counts on, so the equipment lines still
        // match their cards.
        if (id.empty() || std::atoll(id.c_str()) <= 0) continue;
        const json* card = engine::findKey(cards, id);
        Fighter f = fighterOf(tables, card ? *card : json(), id);
        // Line i of the equipment list dresses the card of slot i.
        if (slot < lines.size() && lines[slot].is_array())
            for (const json& worn : lines[slot]) {
                const long long piece = engine::asInt64(worn, 0);
                if (const json* p = piece > 0 ? engine::findKey(pieces, std::to_string(piece)) : nullptr) wear(tables, *p, f);
            }
        out.push_back(std::move(f));
    }
    return out;
}

// The variant with fixed values: the cards take one attack from the setup and nothing from the
// card tables.
std::optional<json> PveBattle::open(const json& setup, const json& player, int hpTimes, json& f) {
    std::vector<Fighter> fixed;
    const int cardAttack = engine::readInt(setup, "cardAttack", 60);
    for (const std::string& owned : split(engine::readString(player, "cardList"), ','))
        if (!owned.empty() && owned != "0") fixed.push_back({owned, 0, cardAttack});
    json withHp = setup;
    // These fighters carry no HP, so without this default the line-up's sum of 0 would become the
    // player's HP.
    if (!withHp.contains("hp")) withHp["hp"] = 1000;
    return open(withHp, fixed, hpTimes, f);
}

std::optional<json> PveBattle::open(const json& setup, const std::vector<Fighter>& lineUp, int hpTimes, json& f) {
    const json* s = &setup;
    f["next"] = 0;
    json cards = json::array();
    json p0 = json::object();
    // Cards and monsters are numbered in one run, so a sid names one fighter on either side: two
    // cards take 1 and 2, the monsters start at 3.
    int sid = 0;
    int lineUpHp = 0;
    for (const Fighter& fighter : lineUp) {
        cards.push_back({{"sid", ++sid}, {"owned", fighter.owned}, {"att", fighter.atk}});
        p0[std::to_string(sid)] = std::atoll(fighter.owned.c_str());
        lineUpHp += fighter.hp;
    }
    json monsters = json::array();
    json e2 = json::object();
    for (const json& m : engine::readArray(*s, "monsters")) {
        if (monsters.size() == 3) break;
        // hpTimes scales only the HP, so 100 at 3 times is 300 while the attack stays as set.
        monsters.push_back({{"sid", ++sid}, {"id", engine::readInt(m, "monsterId")},
                            {"hp", engine::readInt(m, "hp", 100) * hpTimes}, {"att", engine::readInt(m, "att", 20)},
                            {"chase", engine::readInt(m, "chase", 0)}});
        e2[std::to_string(sid)] = engine::readInt(m, "monsterId");
    }
    // A fight needs both sides. On this return only next has been written to f, so the caller must
    // not go on with it.
    if (cards.empty() || monsters.empty()) return std::nullopt;
    f["cards"] = std::move(cards);
    f["monsters"] = std::move(monsters);
    // An hp in the setup takes the place of the line-up's summed HP.
    f["hp"] = engine::readInt(*s, "hp", lineUpHp);
    f["total"] = f["hp"];
    f["groupTurns"] = engine::readArray(*s, "groupTurns");
    f["chase"] = engine::readInt(*s, "chase", 0);
    f["strikeHpChange"] = engine::readString(*s, "strikeHpChange");
    const int deck = engine::readInt(*s, "deck", 9);
    f["left"] = deck;
    // Needs cards, next and left in f, and lowers left before the message reads it: with a deck of
    // 9 and three cards, p3 is 6 and p4 is 9.
    const std::vector<int> hand = deal(f);
    json ready = {{"a1", 0}, {"b2", engine::readInt(*s, "time", 1)}, {"b3", 0}, {"p0", p0},
                  {"p1", joinInts(hand)}, {"p2", f["hp"]}, {"p3", f["left"]}, {"p4", deck},
                  {"e1", 1}, {"e2", e2}, {"e3", hpOfMonsters(f)}, {"e5", 0}, {"e6", 0}};
    return ready;
}

json PveBattle::battleRound(json& f, const std::vector<int>& played, int target) { return battleRoundOf(f, played, target); }

bool PveBattle::won(const json& f) { return aliveMonsters(f).empty(); }

bool PveBattle::decided(const json& f, const json& round) {
    // The missing p1 also catches a deck that ran out with both sides standing, which ends the
    // fight without a win.
    return won(f) || engine::readInt(f, "hp") <= 0 || !round.contains("p1");
}

std::vector<int> PveBattle::hand(const json& f) {
    std::vector<int> out;
    for (const json& id : engine::readArray(f, "hand")) out.push_back(engine::asInt(id, 0));
    if (out.size() > kMostPlayed) out.resize(kMostPlayed);
    return out;
}

// The played ids of the body that are in the hand, in the order played, at most three.
std::vector<int> PveBattle::playedCards(const json& body, const json& f) {
    json list = json::array();
    const json& raw = body.contains("biaoshiId") ? body["biaoshiId"] : json();
    // The list may come as JSON text or as an array. Text that does not parse gives a discarded
    // value, and the result is then empty.
    if (raw.is_string()) list = json::parse(raw.get<std::string>(), nullptr, false);
    else if (raw.is_array()) list = raw;
    std::vector<int> out;
    if (!list.is_array()) return out;
    const json& hand = engine::readArray(f, "hand");
    for (const json& id : list) {
        const int v = engine::asInt(id, 0);
        const bool inHand = std::any_of(hand.begin(), hand.end(), [v](const json& h) { return engine::asInt(h, 0) == v; });
        // Unknown and repeated ids drop out: with 1, 2 and 3 in the hand, a list of 3, 3, 7, 1
        // plays 3 and 1. A repeat would otherwise add the same card's attack twice.
        if (inHand && std::find(out.begin(), out.end(), v) == out.end() && out.size() < kMostPlayed) out.push_back(v);
    }
    return out;
}

}  // namespace testserver
