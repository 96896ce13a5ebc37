#pragma once

#include "tools/testserver/InterfaceTable.h"

namespace testserver {

// The channel login verifications: each hands a channel's user to the server, which answers
// with the game account of that user ("accId"), made on first sight. Any non-empty user id and
// session pass; a test scripts a refusal with a one-shot answer.
class ChannelInterfaces {
public:
    static void addTo(InterfaceTable& table);
};

}  // namespace testserver
