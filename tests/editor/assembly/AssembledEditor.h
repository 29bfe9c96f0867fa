/*
 * A test editor assembled the way the product's editor is assembled. The constructor builds its
 * controls through RecordingStandardEditor's helpers, each bound to a processor port or an action
 * id and placed at its product position. It then adds the wave switch, the about overlay and its
 * hot spot, and calls completeEditor last. The public pointers and references let tests reach each
 * control directly, and edits are recorded as in the other recording editors.
 */
#pragma once

#include <memory>

#include "RecordingStandardEditor.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/HelpTexts.h"
#include "editor/controls/HorizontalSwitch.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/Menu.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/look/PanelLayout.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/overlays/Splash.h"
#include "editor/overlays/SplashClickArea.h"
#include "engine/processor/AudioProcessorBase.h"
#include "resources/EditorImages.h"

namespace zb::test
{

// An editor put together from the standard pieces the way the product's is:
// one control of each kind in its product place, the about overlay and its
// hot spot, then completeEditor. Records edits as the recording editors do.
class AssembledEditor : public RecordingStandardEditor
{
public:
    // Passed to the wave switch's constructor and public, so tests can compare against the same
    // value.
    static constexpr int visibleWaveIndex = 2;

    // own() keeps each object and returns it, so the references stay valid for the editor's
    // lifetime. The splash is built before the hot spot, which takes it; the members are declared
    // in that same order, so the initialisers run in that order.
    explicit AssembledEditor (AudioProcessorBase& processor)
        : RecordingStandardEditor (processor),
          waveSwitch (*own (std::make_unique<HorizontalSwitch> (*this, visibleWaveIndex, juce::String()))),
          splash (*own (std::make_unique<Splash> (*this, *background))),
          hotSpot (*own (std::make_unique<SplashClickArea> (*this, splash, juce::String())))
    {
        auto& p = getProcessorBase();

        loopLengthMenu = addMenu (*p.portAt (0), panel::loopLengthMenu.x, panel::loopLengthMenu.y,
                                  images::wideMenuImage, images::wideMenuImageSize, 4, {});

        // Three items, a separator, then "4/16" to "18/16", so the menu holds 18 items in all.
        for (auto* item : { "1/128", "1/64", "1/32" })
            loopLengthMenu->addItem (item);

        loopLengthMenu->addSeparator();

        for (int i = 4; i <= 18; ++i)
            loopLengthMenu->addItem (juce::String (i) + "/16");

        usedWaveMenu = addMenu (*p.portAt (1), panel::usedWaveMenu.x, panel::usedWaveMenu.y,
                                images::waveMenuImage, images::waveMenuImageSize, 2, {});

        // Ten items, "Wave 1" to "Wave 10", for the menu bound to port 1.
        for (int i = 1; i <= 10; ++i)
            usedWaveMenu->addItem ("Wave " + juce::String (i));

        showWaveButton = addButton (panel::showWaveButton.x, panel::showWaveButton.y,
                                    images::showWaveButtonImage, images::showWaveButtonImageSize,
                                    ActionId::showCurrentWave, 0, helpShowCurrentWave, 3, false, 0, 0);

        speedUnit = addKnobUnit (*p.portAt (5), "Speed", {}, 0.5f,
                                 panel::speedKnobUnitAskedX, panel::speedKnobUnitAskedY, speedText);

        mixDisplay = addParamDisplay (*p.portAt (16), helpMix, 1.0f);

        // Unlike the helper-built controls, the switch is placed, parented and registered here by
        // hand.
        waveSwitch.setTopLeftPosition (panel::waveSwitch.x, panel::waveSwitch.y);
        background->addAndMakeVisible (waveSwitch);
        registerControl (&waveSwitch);

        zoomButton = addButtonWithParameter (14, 5.0f / 13.0f, "Zoom help");

        gridButton = addButton (panel::commandButtonX, panel::commandButtonTop[panel::gridButton],
                                images::gridButtonImage, images::gridButtonImageSize,
                                ActionId::tripletGridToggled, 0, helpGrid, 3, false, 0, 0);
        // Unlike the grid button, this one passes true and a second action, snapStateOff.
        snapButton = addButton (panel::commandButtonX, panel::commandButtonTop[panel::snapButton],
                                images::snapButtonImage, images::snapButtonImageSize,
                                ActionId::snapToggled, 0, helpSnap, 4, true, ActionId::snapStateOff, 0);

        // The overlay is registered before its hot spot is added to the background.
        addOverlay (&splash);
        background->addAndMakeVisible (hotSpot);

        // The info label is sized here, before completeEditor runs.
        infoLabel->setBounds (panel::infoBox.bounds());

        // Runs only after every control above exists.
        completeEditor();
    }

    // Non-owning pointers into controls the editor owns; each is set in the constructor.
    Menu* loopLengthMenu = nullptr;
    Menu* usedWaveMenu = nullptr;
    ButtonControl* showWaveButton = nullptr;
    KnobUnit* speedUnit = nullptr;
    ParamDisplay* mixDisplay = nullptr;
    ButtonWithParameterControl* zoomButton = nullptr;
    ButtonControl* gridButton = nullptr;
    ButtonControl* snapButton = nullptr;

    // Owned by the editor, as the product editor's own controls are.
    HorizontalSwitch& waveSwitch;
    Splash& splash;
    SplashClickArea& hotSpot;
};

} // namespace zb::test
