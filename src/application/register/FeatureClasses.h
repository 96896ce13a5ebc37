#pragma once
// One registration function per feature, each in its own file beside this one. A feature adds
// its screen classes, skill actions and sub-views there and edits no other feature's file.

namespace dorvane {

class RegisterClass;

void registerFightIntakeClasses(RegisterClass& r);
void registerBattleSceneClasses(RegisterClass& r);
void registerAttacksClasses(RegisterClass& r);
void registerSkillsClasses(RegisterClass& r);
void registerSkillFamilyClasses(RegisterClass& r);
void registerLineUpClasses(RegisterClass& r);
void registerStrengthenClasses(RegisterClass& r);
void registerSettingsClasses(RegisterClass& r);
void registerStoryMapClasses(RegisterClass& r);
void registerSweepTowerClasses(RegisterClass& r);
void registerWantedBanditsClasses(RegisterClass& r);
void registerRankArenaClasses(RegisterClass& r);
void registerAthleticsClasses(RegisterClass& r);
void registerReportsEscortClasses(RegisterClass& r);
void registerShopClasses(RegisterClass& r);
void registerRechargeClasses(RegisterClass& r);
void registerFundSigninClasses(RegisterClass& r);
void registerActivityHallClasses(RegisterClass& r);
void registerMailChatClasses(RegisterClass& r);
void registerChannelsClasses(RegisterClass& r);

}  // namespace dorvane
