#pragma once

namespace dorvane {

class RegisterClass;

// The mail, friends and chat classes built by name.
void registerMailChatClasses(RegisterClass& r);

}  // namespace dorvane
