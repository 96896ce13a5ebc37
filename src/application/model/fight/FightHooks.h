#pragma once
// The battle's hooks into the reply update, the error prompt and the debug console.

namespace dorvane {

// Points the hooks that belong to the fights at them; called once at start.
void connectFightHooks();

}  // namespace dorvane
