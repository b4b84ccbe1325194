# The stretches of one game played across tests (journey.h), read by CTest after the tests are
# listed. bw_stretch(TEST [HANDS_ON stretch] [GOES_ON_FROM stretch]): the test keeps its save as
# that stretch's, and starts only after the stretch it goes on from has handed its save on.
# The stretches' fixtures are named "stretch_<name>": tools/test.sh runs a failed stretch again
# without those before it, whose kept saves are still there.
function(bw_stretch test)
  cmake_parse_arguments(S "" "HANDS_ON;GOES_ON_FROM" "" ${ARGN})
  set(required game_kit journey)
  if(S_GOES_ON_FROM)
    list(APPEND required stretch_${S_GOES_ON_FROM})
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${required}")
  if(S_HANDS_ON)
    set_tests_properties(${test} PROPERTIES FIXTURES_SETUP "stretch_${S_HANDS_ON}")
  endif()
endfunction()

# Space 10: the knife and the scissors from the confessional's purse, and a new game loaded from
# there.
bw_stretch(Space10SteepleByInputTest.TheConfessionalsSequencesOpenThePurseWhoseClickPutsTheKnifeInTheBag
  HANDS_ON purse)
bw_stretch(JourneyByInputTest.TheSaveFromThePurseLoadsANewGameBackIntoTheChurchWithTheKnifeInTheBag
  GOES_ON_FROM purse)

# Space 10 as one game after the ambush: the vestry (the story's progress 14), on to the steeple
# and its scene (13), and from the body below it to the confessional and its purse.
bw_stretch(Space10ByInputTest.AfterTheAmbushTheCompanionRunsAheadToTheSteepleAndTheVestryIsEnteredAndLeft
  HANDS_ON nave)
bw_stretch(ChurchJourneyByInputTest.FromTheVestryHeWalksToTheSteeplesFootAndClimbsItWhoseSceneEndsBelowAtTheBody
  GOES_ON_FROM nave HANDS_ON steeple)
bw_stretch(ChurchJourneyByInputTest.FromTheBodyHeWalksToTheConfessionalWhoseSequencesOpenThePurseForTheKnife
  GOES_ON_FROM steeple HANDS_ON churchpurse)

# On from the purse: out of the church and the graveyard into the sets, with the knife and the
# scissors, on the way to space 9's remote control.
bw_stretch(ChurchToSetsByInputTest.WithTheBladesFromThePurseHeLeavesTheChurchAndTheGraveyardIntoTheSets
  GOES_ON_FROM purse HANDS_ON sets)
bw_stretch(OfficeRemoteByInputTest.FromTheSetsIntoTheOfficeWhereABladeFromTheBagTakesTheRemoteControlFromTheBody
  GOES_ON_FROM sets HANDS_ON remote)
bw_stretch(OfficeRemoteByInputTest.WithTheOfficesScreenLeftUpTheRemotesMainButtonShowsTheScreensSecondPictureAlone
  GOES_ON_FROM sets)
# On from the remote control's taking: its buttons at the body's spot, and the screen they work.
bw_stretch(OfficeRemoteButtonsByInputTest.HeldFromTheBagAtTheBodysSpotTheRemotesButtonsShowTheScreensClipsAndFilm
  GOES_ON_FROM remote HANDS_ON remotebuttons)
bw_stretch(OfficeWayOutByInputTest.ABladeOpensTheBodysSecondCloseUpAndTheDoorsWalksTakeHimOutIntoTheSets
  GOES_ON_FROM remotebuttons HANDS_ON officeexit)

# The estate: from a new game's start the stopper, the grill door and its card, on into the town;
# from there the ways back home to the manor, and the card taken to the town's shed door into the
# motel's lobby and back out.
bw_stretch(EstateWaysPlayTest.FromTheStartTheStopperFromTheLoungeOpensTheGrillDoorWhoseCardIsTakenOnTheWayIntoTheTown
  HANDS_ON town)
bw_stretch(EstateWaysPlayTest.FromTheTownTheWaysLeadDownToTheMotelsYardAndBackThroughTheGrillDoorRoundIntoTheManor
  GOES_ON_FROM town)
bw_stretch(Space11ShedDoorByInputTest.TheEstatesCardOpensTheShedDoorIntoTheMotelsLobbyWhoseStreetDoorLeadsBackOut
  GOES_ON_FROM town HANDS_ON shed)

# Space 3: the sound key from the motel's first conversation.
bw_stretch(Space03TalkByInputTest.TheFirstConversationsUserCodeGivesTheSoundKeyAndTheThirdConversationTheRewardsKeys
  HANDS_ON soundkey)
bw_stretch(SoundKeyByInputTest.FromTheConversationsRoomOutByTheCourtyardsExitIntoTheTown
  GOES_ON_FROM soundkey HANDS_ON soundkeytown)
bw_stretch(SoundKeyByInputTest.TheSoundKeyOpensTheStagesThirdSceneDoorFromTheTown
  GOES_ON_FROM soundkeytown)

# The knife taken home: from the sets by their exit north-west of the crane into the town, along
# the town by the stage's front door to the foot of the grill door's way, and up it home into the
# manor (played only in a game whose estate opened the grill door).
bw_stretch(KnifeHomeByInputTest.FromTheSetsEastDoorHeTakesTheKnifeByTheNorthWestExitIntoTheTown
  GOES_ON_FROM sets HANDS_ON knifetown)
bw_stretch(KnifeHomeByInputTest.FromTheSetsExitTheTownsWayLeadsToTheStagesFrontDoor
  GOES_ON_FROM knifetown HANDS_ON knifestage)
bw_stretch(KnifeHomeByInputTest.FromTheStagesFrontDoorTheStreetAndTheMotelsYardLeadToTheFootOfTheGrillDoorsWay
  GOES_ON_FROM knifestage HANDS_ON knifegrill)
bw_stretch(KnifeHomeByInputTest.FromTheFootOfTheGrillDoorsWayHeTakesTheKnifeUpThroughTheEstateIntoTheManor
  GOES_ON_FROM knifegrill HANDS_ON knifehome)

# The first chapter's spine on from the crane scene: the crane's path in the sets to the way
# pointed, on through the door east of the sets into the graveyard, and from there the find, the
# ambush and the church's first view.
bw_stretch(SpaceByInputTest.Space04TheCranesLadderIsClimbedItsLeverPulledAndTheWayPointed
  HANDS_ON cranepath)
bw_stretch(SpaceByInputTest.Space04FromTheCraneScenesEndThroughTheDoorEastOfTheSetsIntoTheGraveyard
  GOES_ON_FROM cranepath HANDS_ON graveyard)
bw_stretch(Space10ByInputTest.TheGraveyardsFindOpensTheChurchAndTheAmbushLeadsIntoIt
  GOES_ON_FROM graveyard HANDS_ON church)

# On from the town to the sound stage: the town's way, the motel's yard and the street past the
# stage's outside to its front door, in through the door's chain to the first talk, and out by
# the first scene's door into the town.
bw_stretch(StageJourneyByInputTest.FromTheTownTheWayAndTheMotelsYardLeadToTheHeadOfTheStreetPastTheStage
  GOES_ON_FROM town HANDS_ON townstreet)
bw_stretch(StageJourneyByInputTest.AlongTheStreetTheStagesFrontDoorLeadsInToTheFirstTalkAndTheFirstScenesDoorBackOut
  GOES_ON_FROM townstreet HANDS_ON stageback)
# On from the first scene's door: across the stage's ground and up the town's way from it over the
# town's line back into the sets, before the crane scene; across the sets and through their door
# east into the graveyard; and there the find, the ambush and the church's first view, the story's
# progress going on from 2 to 12.
bw_stretch(StageJourneyByInputTest.FromTheStagesBackDoorItsGroundAndTheTownsWayLeadAcrossTheLineBackIntoTheSets
  GOES_ON_FROM stageback HANDS_ON stagesets)
bw_stretch(SpaceByInputTest.Space04BeforeTheCraneSceneFromTheTownsLineThroughTheDoorEastOfTheSetsIntoTheGraveyard
  GOES_ON_FROM stagesets HANDS_ON stagegraveyard)
bw_stretch(Space10ByInputTest.BeforeTheCraneSceneTheGraveyardsFindOpensTheChurchAndTheAmbushLeadsIntoIt
  GOES_ON_FROM stagegraveyard HANDS_ON stagechurch)

# On from the purse after the steeple's scene: the bird's talk before the church door to the
# harbour, the saw from the grave's page at the shed's spot for the wooden arm and the machine,
# and the arm at the final talk's spot, whose talk's end takes him home.
bw_stretch(HarbourJourneyByInputTest.FromThePurseHeLeavesTheChurchWhereTheBirdsTalkTakesHimToTheHarbour
  GOES_ON_FROM churchpurse HANDS_ON harbour)
bw_stretch(HarbourJourneyByInputTest.AtTheHarbourTheSawOpensTheShedsPageWhereTheWoodenArmAndTheMachineAreTaken
  GOES_ON_FROM harbour HANDS_ON arm)
bw_stretch(HarbourJourneyByInputTest.TheWoodenArmAtTheFinalTalksSpotStartsTheFinalTalkWhoseEndTakesHimHome
  GOES_ON_FROM arm)
# On from the shed door: the estate's card opens the motel's door 1 from the corridor.
bw_stretch(Space03CardDoorByInputTest.TheEstatesCardOpensDoorOneFromTheCorridorBackIntoTheLobby
  GOES_ON_FROM shed)
# On from the first scene's door to the roadside restaurant: the town's street to its front door,
# in with the first talk's key and back out; and from there the whole way back home, by the
# stage's ground, the street past its outside, the motel's yard and the grill door's way.
bw_stretch(RestaurantJourneyByInputTest.FromTheStagesBackDoorTheStreetLeadsToTheRestaurantWhoseFrontDoorLetsHimInAndOut
  GOES_ON_FROM stageback HANDS_ON restaurant)
bw_stretch(RestaurantJourneyByInputTest.FromTheRestaurantTheStreetsAndTheStagesGroundLeadBackToTheFootOfTheGrillDoorsWay
  GOES_ON_FROM restaurant HANDS_ON restaurantgrill)
bw_stretch(RestaurantJourneyByInputTest.FromTheFootOfTheGrillDoorsWayTheRestaurantsKeyIsTakenHomeIntoTheManor
  GOES_ON_FROM restaurantgrill)
