#pragma once
// The battle's hooks into the rest of the client, made once at start: the fight kinds register
// with the dispatcher, the error route's cloud withdrawal points at the clouds, and logout forgets
// the fight being loaded.

namespace dorvane {

void connectFightHooks();

}  // namespace dorvane
