/*
 * Fixes the numbers that EventDispatcher keys subscriptions by, first by type and then by id, and
 * that responders compare after casting by type. In queued mode post picks a ring by type, so only
 * these four types are ever queued. Any other type number is dispatched at once in immediate mode,
 * and in queued mode post returns true without queuing it.
 */
#pragma once

// Event types and ids. Responders switch on these numbers, and events cross
// between the engine and the editor by them: the values must never change.
// Ids are unique within their type only.

namespace zb
{

namespace EventType
{
    constexpr int action    = 1;
    constexpr int integer   = 2;
    constexpr int midiLearn = 3;
    // Text is 6, not 4: type numbers are only compared and used as map keys, never as indices, so
    // they need not be consecutive.
    constexpr int text      = 6;
}

namespace ActionId
{
    // An ActionEvent carries nothing but its id, so each state an action reports is a separate id,
    // as with the three freeze ids.
    constexpr int parametersEdited          = 7;
    constexpr int zoomClicked               = 15;
    constexpr int tripletGridToggled        = 16;
    constexpr int noteGridToggled           = 17;
    constexpr int noteGridState             = 18;
    constexpr int snapToggled               = 19;
    constexpr int snapStateOff              = 20;

    // Numbers missing from this list, such as 21 and 23, hold no action id; a new id takes a free
    // number rather than shifting these.
    constexpr int invertY                   = 22;
    constexpr int mirrorX                   = 24;
    constexpr int narrowPan                 = 25;
    constexpr int narrowPanFine             = 26;
    constexpr int widenPan                  = 27;
    constexpr int widenPanFine              = 28;
    constexpr int movePanRight              = 29;
    constexpr int movePanRightFine          = 31;
    constexpr int movePanLeft               = 33;
    constexpr int movePanLeftFine           = 34;
    constexpr int raiseFromBottom           = 35;
    constexpr int raiseFromBottomFine       = 37;
    constexpr int moveEarlier               = 39;
    constexpr int moveEarlierFine           = 40;
    constexpr int moveLater                 = 41;
    constexpr int moveLaterFine             = 42;
    constexpr int shapeFlatRight            = 43;
    constexpr int shapeFlatCentre           = 45;
    constexpr int shapeFlatLeft             = 46;
    constexpr int shapeSine                 = 47;
    constexpr int shapeSawDown              = 48;
    constexpr int shapeSquare               = 49;
    constexpr int shapePulse                = 50;
    constexpr int shapeTriangle             = 51;
    constexpr int randomizePoints           = 52;
    constexpr int shapeSawUp                = 55;
    constexpr int shapeRiseWithBend         = 56;
    constexpr int shapeBentRise             = 57;
    constexpr int shapeSmoothedStep         = 58;
    constexpr int shapeFlatCentreTwoPoints  = 59;
    constexpr int undo                      = 60;
    constexpr int redo                      = 61;
    constexpr int takeSnapshot              = 62;
    constexpr int recallSnapshot            = 64;

    constexpr int showCurrentWave           = 66;
    constexpr int waveRebuilt               = 75;
    constexpr int scopeDataReady            = 76;
    // A subscription matches one id, so a responder that wants the toggle and both states
    // subscribes three times.
    constexpr int freezeToggled             = 77;
    constexpr int freezeStateOff            = 78;
    constexpr int freezeStateOn             = 79;
    constexpr int inputScopeToggled         = 80;
    constexpr int inputScopeStateOff        = 81;
    constexpr int outputScopeToggled        = 82;
    constexpr int outputScopeStateOff       = 83;
    constexpr int leftScopeToggled          = 84;
    constexpr int leftScopeState            = 85;
    constexpr int rightScopeToggled         = 86;
    constexpr int rightScopeState           = 87;
    constexpr int resourcesReleased         = 88;
    constexpr int preparedToPlay            = 89;
    // 130, 131, 140 and 141 sit among the IntId and MidiLearnId numbers without clashing with
    // them, though ids only need to be unique within a type.
    constexpr int dropHighlightOn           = 130;
    constexpr int dropHighlightOff          = 131;
    constexpr int midiLearnOn               = 140;
    constexpr int midiLearnOff              = 141;
}

namespace IntId
{
    // Int events carry valueA and valueB beside the id.
    constexpr int controlDropped            = 128;
    constexpr int parameterControlsEnabled  = 134;
    constexpr int parameterControlsDisabled = 135;
}

namespace MidiLearnId
{
    constexpr int learned                   = 137;
    constexpr int mappingRemoved            = 138;
    constexpr int existingMapping           = 139;
    constexpr int learnControl              = 142;
    constexpr int releaseLearnTarget        = 143;
}

namespace StringId
{
    // status and info are the ids that EventPoster::postStatus and postInfo send, and both reach
    // responders as StringEvent text.
    constexpr int status                    = 1;
    constexpr int info                      = 2;
    constexpr int infoEnd                   = 3;
    constexpr int errorBox                  = 4;
    constexpr int programNameChanged        = 5;
    constexpr int programLoaded             = 6;
}

} // namespace zb
