# Read by ctest after the journey's tests are discovered: each session of the new player's journey
# needs the one before it (ctest runs that one first, also under -R) and is not run when it failed.
set(_journey_sessions
  NewPlayerJourney.ANewAccountPlaysItsFirstHourFromRegistrationBackToTheHall
  NewPlayerJourney.TheNextSessionFightsToLevelFiveStrengthensAHeroChangesTheLineUpAndShops
  NewPlayerJourney.ThenItTrainsClaimsItsLevelPackDrinksAndFightsABanditMetOnATenSweep
  NewPlayerJourney.ThenItWinsTheRestOfTheFirstMapAndOpensTheSecond
  NewPlayerJourney.ThenOnTheSecondMapItWinsTheBrokenBridgeAtHardAndFollowsTheEquipmentTutorial
  NewPlayerJourney.ThenItChasesTheWantedStageOfTheSecondMapAndWinsItsLastStages)
set(_journey_before "")
foreach(_journey_session IN LISTS _journey_sessions)
  set_tests_properties(${_journey_session} PROPERTIES FIXTURES_SETUP ${_journey_session})
  if(_journey_before)
    set_tests_properties(${_journey_session} PROPERTIES FIXTURES_REQUIRED ${_journey_before})
  endif()
  set(_journey_before ${_journey_session})
endforeach()
