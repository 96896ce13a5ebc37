#pragma once

#include <string>
#include <vector>

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The fight-script engine: fight interfaces answered from a script file per fight kind. Each
// kind's interfaces file adds its interfaces here (name, key fields, token field, script file and
// the part of the script it plays) and is the one reader of its script. A script:
//   {"refuse": 0 or an error id,
//    "start": [rounds of the opening reply], "turns": [[rounds of turn 1], [turn 2], ...],
//    "auto": [every remaining round], "end": [rounds of an ended turn, by turn like "turns"],
//    "replay": [every round of a fight the server resolves], "reward": {update block of the end}}
// The fight state (the turns played) is kept per player in the scratch state "fight"; a start
// or a replay clears it. A text "{{lineup:N}}" anywhere in a round stands for the owned id of the
// player's line-up card N (from 1). The rounds go in the reply's top-level "round", or for the
// kinds whose request reads only the update block, in "data"; "reward" is laid over the update
// block when the rounds end in an end round.
class FightInterfaces {
public:
    enum class Part { Start, Turn, Auto, End, Replay };
    struct Scripted {
        std::string name;
        std::vector<std::string> keyFields;
        std::string tidField;
        std::string script;
        Part part = Part::Replay;
        bool roundInData = false;
    };

    // The fight intake's own interface: "tutorialFightShow" from "fight-demo".
    static void addTo(InterfaceTable& table);
    static void addScripted(InterfaceTable& table, Scripted entry);

    // The reply of one scripted request (exposed for the kinds' own handlers).
    static Reply answer(RequestContext& ctx, const Scripted& entry);
};

}  // namespace testserver
