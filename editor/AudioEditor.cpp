/*
 * Builds the product's editor from two tables and a fixed sequence of calls, then keeps the
 * controls' enablement in line with the chosen speed type and MIDI input. The constructor runs
 * addLayout first. addLayout places the menus from menuRows, the knob and Mix display, the
 * waveform editor with its switch, and the command buttons from commandButtonRows, ending with the
 * about overlay and the web links. It then subscribes to the show-wave action and lets the base
 * add its overlays on top. Every component is owned by the editor base through own() and shown on
 * the shared background panel. At run time parameterIntChanged switches controls on and off, and
 * respond turns the show-wave action into a write of Visible Wave.
 */
#include "editor/AudioEditor.h"

#include <vector>

#include "editor/controls/ButtonControl.h"
#include "editor/controls/ButtonWithParameterControl.h"
#include "editor/controls/HelpTexts.h"
#include "editor/controls/HorizontalSwitch.h"
#include "editor/controls/InfoLabel.h"
#include "editor/controls/KnobUnit.h"
#include "editor/controls/Label.h"
#include "editor/controls/Menu.h"
#include "editor/controls/ParamDisplay.h"
#include "editor/controls/ValueFormatters.h"
#include "editor/look/Font.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelLayout.h"
#include "editor/look/ProductTexts.h"
#include "editor/overlays/ImagePanel.h"
#include "editor/overlays/Splash.h"
#include "editor/overlays/SplashClickArea.h"
#include "editor/wave/WaveControl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/product/AudioProcessor.h"
#include "engine/product/ParameterIndex.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/wave/WavePointTable.h"
#include "resources/EditorImages.h"

#ifndef TOLVANE_UPDATE_HOST
 #error "TOLVANE_UPDATE_HOST names the update page's host; editor/CMakeLists.txt defines it"
#endif

namespace zb
{

namespace
{
    using PortMember = AudioProcessor::ParameterPort* AudioProcessor::*;

    // In a menu's item list: a line between two groups of items, which takes
    // no id, so that an item's id stays its step + 1.
    constexpr const char* separator = nullptr;

    // One menu to make: its parameter, reached through a member pointer so the table needs no
    // processor, its place and frame image, its help text, and its item labels with separators as
    // null entries.
    struct MenuRow
    {
        // Followed as product.*port in addMenus; the port's parameter index ties the menu to its
        // parameter.
        PortMember port;
        panel::Place place;
        const unsigned char* image;
        // Points to the image's byte count, which is read with * only when the menu is made.
        const int* imageSize;
        int numFrames;
        juce::String helpText;
        std::vector<const char*> items;     // empty: the MIDI input devices
    };

    // The menus, in the order they are made (later ones lie above earlier ones).
    std::vector<MenuRow> menuRows()
    {
        // Each list's non-null entries are the parameter's steps in order: Channel has 17 (All,
        // then 1 to 16), Octave 12, Note 12, Speed Type 7, Loop Length 18 and Used Wave 10. Loop
        // Length and Used Wave pass an empty help text.
        return {
            { &AudioProcessor::midiInPort, panel::midiInMenu,
              images::wideMenuImage, &images::wideMenuImageSize, 4, midiInHelp(), {} },

            { &AudioProcessor::midiInChannelPort, panel::midiInChannelMenu,
              images::narrowMenuImage, &images::narrowMenuImageSize, 4, helpMidiInChannel,
              { "All", separator, "1", "2", "3", "4", "5", "6", "7", "8",
                "9", "10", "11", "12", "13", "14", "15", "16" } },

            { &AudioProcessor::midiInOctavePort, panel::midiInOctaveMenu,
              images::wideMenuImage, &images::wideMenuImageSize, 4, helpMidiInNote,
              { "All Notes", separator, "Octave -2", "Octave -1", "Octave 0", "Octave 1", "Octave 2",
                "Octave 3", "Octave 4", "Octave 5", "Octave 6", "Octave 7", "Octave 8" } },

            { &AudioProcessor::midiInNotePort, panel::midiInNoteMenu,
              images::narrowMenuImage, &images::narrowMenuImageSize, 4, helpMidiInNote,
              { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },

            { &AudioProcessor::speedTypePort, panel::speedTypeMenu,
              images::wideMenuImage, &images::wideMenuImageSize, 4, helpSpeedType,
              { "Beat Synced", "Beat Retrig.", "Beat 1-Shot", separator,
                "Fixed Synced", "Fixed Retrig.", "Fixed 1-Shot", separator,
                "Note" } },

            { &AudioProcessor::loopLengthPort, panel::loopLengthMenu,
              images::wideMenuImage, &images::wideMenuImageSize, 4, {},
              { "1/128", "1/64", "1/32", separator,
                "1/16", "1/8", "1/8d (3/16)", separator,
                "1/4", "1/4d (3/8)", "1/2", "3/4", separator,
                "1 Bar (4/4)", "1,5 Bars (6/4)", "2 Bars (8/4)", "3 Bars (12/4)", separator,
                "4 Bars", "8 Bars", "16 Bars", "32 Bars" } },

            { &AudioProcessor::usedWavePort, panel::usedWaveMenu,
              images::waveMenuImage, &images::waveMenuImageSize, 2, {},
              { "Wave 1", "Wave 2", "Wave 3", "Wave 4", "Wave 5",
                "Wave 6", "Wave 7", "Wave 8", "Wave 9", "Wave 10" } },
        };
    }

    // One command button: its image and frame count, the action a click sends and the one a
    // SHIFT-click sends, and, for toggles, the state ids that set its look.
    struct CommandButtonRow
    {
        panel::CommandButton button;
        const unsigned char* image;
        const int* imageSize;
        int numFrames;
        int actionId;
        int shiftActionId;      // 0: none
        bool isToggle;
        int offStateId;         // 0: none
        int onStateId;          // 0: none
        juce::String helpText;
    };

    // The waveform editor's command buttons, top to bottom. The waveform
    // editor carries out the actions; the toggles' state ids keep the
    // buttons in step with it.
    std::vector<CommandButtonRow> commandButtonRows()
    {
        using namespace images;
        using namespace ActionId;

        // Twenty rows. Only Snap, the two meters and Freeze are toggles, and only Freeze has an
        // on-state id. The six pan and time moves are the only rows with a SHIFT action.
        return {
            { panel::gridButton, gridButtonImage, &gridButtonImageSize, 3, tripletGridToggled, 0, false, 0, 0, helpGrid },
            { panel::snapButton, snapButtonImage, &snapButtonImageSize, 4, snapToggled, 0, true, snapStateOff, 0, helpSnap },
            { panel::inputMeterButton, inputMeterButtonImage, &inputMeterButtonImageSize, 4,
              inputScopeToggled, 0, true, inputScopeStateOff, 0, "Show/hide input volume of left and right channel." },
            { panel::outputMeterButton, outputMeterButtonImage, &outputMeterButtonImageSize, 4,
              outputScopeToggled, 0, true, outputScopeStateOff, 0, "Show/hide output volume of left and right channel." },
            { panel::freezeButton, freezeButtonImage, &freezeButtonImageSize, 4,
              freezeToggled, 0, true, freezeStateOff, freezeStateOn, helpFreeze },
            { panel::switchButton, switchButtonImage, &switchButtonImageSize, 3, invertY, 0, false, 0, 0,
              "Switch left and right channel." },
            { panel::narrowButton, narrowButtonImage, &narrowButtonImageSize, 3, narrowPan, narrowPanFine, false, 0, 0,
              "Narrow pan modulation.\n\nSHIFT-click for more precise adjustments." },
            { panel::widenButton, widenButtonImage, &widenButtonImageSize, 3, widenPan, widenPanFine, false, 0, 0,
              "Widen pan modulation.\n\nSHIFT-click for more precise adjustments." },
            { panel::moveRightButton, moveRightButtonImage, &moveRightButtonImageSize, 3,
              movePanRight, movePanRightFine, false, 0, 0, "Move to right.\n\nSHIFT-click for more precise adjustments." },
            { panel::moveLeftButton, moveLeftButtonImage, &moveLeftButtonImageSize, 3,
              movePanLeft, movePanLeftFine, false, 0, 0, "Move to left.\n\nSHIFT-click for more precise adjustments." },
            { panel::moveEarlierButton, moveEarlierButtonImage, &moveEarlierButtonImageSize, 3,
              moveEarlier, moveEarlierFine, false, 0, 0, "Move up in time.\n\nSHIFT-click for more precise adjustments." },
            { panel::moveLaterButton, moveLaterButtonImage, &moveLaterButtonImageSize, 3,
              moveLater, moveLaterFine, false, 0, 0, "Move down in time.\n\nSHIFT-click for more precise adjustments." },
            { panel::flatButton, flatButtonImage, &flatButtonImageSize, 3, shapeFlatCentre, 0, false, 0, 0, helpFlatWave },
            { panel::sineButton, sineButtonImage, &sineButtonImageSize, 3, shapeSine, 0, false, 0, 0, helpSineWave },
            { panel::triangleButton, triangleButtonImage, &triangleButtonImageSize, 3, shapeTriangle, 0, false, 0, 0,
              helpTriangleWave },
            { panel::randomButton, randomButtonImage, &randomButtonImageSize, 3, randomizePoints, 0, false, 0, 0,
              helpRandomWave },
            { panel::undoButton, undoButtonImage, &undoButtonImageSize, 3, undo, 0, false, 0, 0, helpUndo },
            { panel::redoButton, redoButtonImage, &redoButtonImageSize, 3, redo, 0, false, 0, 0, helpRedo },
            { panel::takeSnapshotButton, takeSnapshotButtonImage, &takeSnapshotButtonImageSize, 3,
              takeSnapshot, 0, false, 0, 0, helpTakeSnapshot },
            { panel::recallSnapshotButton, recallSnapshotButtonImage, &recallSnapshotButtonImageSize, 3,
              recallSnapshot, 0, false, 0, 0, helpRecallSnapshot },
        };
    }

    // Help text of the button that carries the Oscilloscope Zoom parameter.
    const juce::String zoomHelpText = "Click to scale displayed size of waveform.\n\n"
                                      "Click and move mouse up/down to zoom channel volume.\n\n"
                                      "CTRL-click to set the oscilloscope's default zooming.";

    // "Oscilloscope Zoom" starts at the fifth of its thirteen zoom steps.
    constexpr float zoomDefault = 5.0f / 13.0f;
    constexpr float speedDefault = 0.5f;
    constexpr float mixDefault = 1.0f;

    // One grey shared by the Web label and the update link.
    const juce::Colour webTextColour { 0xff878787 };

    // "Midi In Octave": step 0 is "All Notes", steps 1 to 11 the octaves -2 to 8.
    // Octave 8 of MIDI ends at G (note 127): its higher notes cannot be chosen.
    constexpr int highestOctaveStep = 11;
    constexpr int firstNoteAboveMidi = 8;   // G#

    // True when one octave is chosen and the note exists in MIDI. Octave step 0 (All Notes) gives
    // false. Step 11 (octave 8) gives true with note step 7 (G, note 127) and false with step 8
    // (G#). Any octave step from 1 to 10 gives true for every note.
    bool noteMenuApplies (int octaveStep, int noteStep) noexcept
    {
        return octaveStep >= 1 && (octaveStep < highestOctaveStep || noteStep < firstNoteAboveMidi);
    }
}

//==============================================================================
AudioEditor::AudioEditor (AudioProcessor& processor)
    : StandardEditor (processor),
      product (processor)
{
    // Every product control is made first, so that what the base adds in completeEditor comes
    // after them.
    addLayout();
    // The show-wave button sends this action; the subscription brings it back to respond in this
    // class.
    getDispatcher()->subscribe (this, EventType::action, ActionId::showCurrentWave);
    // Last: the base adds its dialogs and the MIDI learn display after every control made above,
    // so they lie on top.
    completeEditor();
}

// Children go onto the background in this order, which is also their stacking order: later ones
// lie above earlier ones.
void AudioEditor::addLayout()
{
    addMenus();

    // A plain three-frame button with no SHIFT action and no state ids; its action is the one the
    // constructor subscribes to.
    addButton (panel::showWaveButton.x, panel::showWaveButton.y, images::showWaveButtonImage,
               images::showWaveButtonImageSize, ActionId::showCurrentWave, 0, helpShowCurrentWave, 3, false, 0, 0);

    // The asked position is shifted by (-9, -2) inside addKnobUnit; the value text comes from
    // speedText.
    addKnobUnit (*product.speedPort, "Speed", {}, speedDefault,
                 panel::speedKnobUnitAskedX, panel::speedKnobUnitAskedY, speedText);

    // addParamDisplay puts it in the panel's Mix display box and formats it as a percentage.
    addParamDisplay (*product.mixPort, helpMix, mixDefault);

    // own hands the switch to the editor base and returns the pointer kept here; registering it
    // lets it receive the Visible Wave values.
    waveSwitch = own (std::make_unique<HorizontalSwitch> (*this, ParameterIndex::visibleWave, juce::String()));
    waveSwitch->setTopLeftPosition (panel::waveSwitch.x, panel::waveSwitch.y);
    background->addAndMakeVisible (waveSwitch);
    registerControl (waveSwitch);

    // The helper adds the control to the background and registers it; own then takes it over from
    // the unique_ptr.
    waveControl = own (createWaveControl (*this, product, *background));

    // The base method puts it at the panel's zoom button place.
    addButtonWithParameter (ParameterIndex::scopeZoom, zoomDefault, zoomHelpText);

    addCommandButtons();

    // Made before the logo area, which takes a reference to this overlay.
    aboutOverlay = own (std::make_unique<Splash> (*this, *background));
    addOverlay (aboutOverlay);

    // A plain child of the background, not an overlay, tied to the splash made just above.
    logoArea = own (std::make_unique<SplashClickArea> (*this, *aboutOverlay, juce::String()));
    background->addAndMakeVisible (logoArea);

    // The base constructor made the info label; only its place comes from this product's panel.
    infoLabel->setBounds (panel::infoBox.bounds());

    webLabel = own (std::make_unique<Label> (Font::labelSize, "Web:"));
    webLabel->setBounds (panel::webLabel.bounds());
    webLabel->setColour (juce::Label::textColourId, webTextColour);
    background->addAndMakeVisible (webLabel);

    // The link opens the URL that updatePageUrl builds.
    updateLink = own (std::make_unique<juce::HyperlinkButton> ("Check for updates", updatePageUrl()));
    updateLink->setFont (Font::make (Font::labelSize, juce::Font::underlined), false,
                         juce::Justification::horizontallyCentred);
    updateLink->setColour (juce::HyperlinkButton::textColourId, webTextColour);
    updateLink->setBounds (panel::updateLink.bounds());
    // Comes after setFont and setBounds, so the width is measured in the underlined label font
    // while the box keeps its position and height.
    updateLink->changeWidthToFitText();
    background->addAndMakeVisible (updateLink);
}

// Makes one menu per row of menuRows, in table order, and fills in its items.
void AudioEditor::addMenus()
{
    for (const auto& row : menuRows())
    {
        // Follows the row's member pointer to the port on this editor's processor.
        const auto& port = *(product.*row.port);
        auto* menu = addMenu (port, row.place.x, row.place.y, row.image, *row.imageSize, row.numFrames, row.helpText);

        // The device list is the processor's own, taken when it was made: the
        // menu's items always match the parameter's steps.
        if (row.items.empty())
        {
            // Midi In has no fixed list: its items are the host entry plus the device names.
            addMidiInItems (*menu, product.getMidiPortsProcessor()->inputDeviceNames());
            continue;
        }

        for (const char* item : row.items)
        {
            // A null entry adds a separator; every other entry adds the next item.
            if (item == separator)
                menu->addSeparator();
            else
                menu->addItem (item);
        }
    }
}

// Id 1 is the host entry. Each device then takes the count of items so far plus one, and
// getNumItems does not count separators. With two devices they take ids 2 and 3. With no devices
// the separator is left out too.
void AudioEditor::addMidiInItems (juce::ComboBox& menu, const juce::StringArray& deviceNames)
{
    menu.addItem ("In From Host", 1);

    if (deviceNames.isEmpty())
        return;

    menu.addSeparator();

    for (const auto& name : deviceNames)
        menu.addItem (name, menu.getNumItems() + 1);
}

// Builds the control, gives the point table the display buffers, then pushes each point port's
// current value before returning it.
std::unique_ptr<WaveControl> AudioEditor::createWaveControl (ControlHost& editor, AudioProcessor& processor,
                                                            juce::Component& parent)
{
    auto* waves = processor.getWaveProcessor();
    auto* scope = processor.getScopeProcessor();
    auto* table = waves->wavePoints();

    // Point parameters start at index firstPoint and take values from 0 to 1; the four scope
    // buffers are the input and output of both channels.
    auto control = std::make_unique<WaveControl> (editor, table, ParameterIndex::firstPoint, 0.0f, 1.0f, highlightColour,
                                                  scope->scopeInLeft(), scope->scopeInRight(),
                                                  scope->scopeOutLeft(), scope->scopeOutRight(), juce::String());
    editor.registerControl (ParameterIndex::visibleWave, control.get());
    parent.addAndMakeVisible (*control);

    // Each wave's display samples and length go into the table's per-wave slots.
    for (int w = 0; w < WavePointTable::numWaves; ++w)
    {
        table->waveDisplay[w] = waves->displaySamples (w);
        table->waveDisplayLength[w] = waves->displaySize (w);
    }

    // The points are shown from the first paint on, not one tick later; the
    // same values come again through the queue at the first tick.
    for (int w = 0; w < AudioProcessor::numWaves; ++w)
    {
        for (int p = 0; p < AudioProcessor::numPointSlots; ++p)
        {
            for (int field = 0; field < AudioProcessor::pointFields; ++field)
            {
                const auto& port = *processor.pointPorts[w][field][p];
                const int index = port.parameterIndex;

                // Stepped ports go through the integer callback with their step index; the others
                // go through the float callback with their value.
                if (port.steps > 0)
                    control->parameterIntChanged (index, port.stepIndex());
                else
                    control->parameterFloatChanged (index, port.getValue());

                // Each point index is registered, so later deliveries of that parameter reach the
                // control.
                editor.registerControl (index, control.get());
            }
        }
    }

    // The caller takes ownership, while the control stays a child of parent.
    return control;
}

// Makes one ButtonControl per table row, in table order; the panel maps each row's button to its
// place.
void AudioEditor::addCommandButtons()
{
    for (const auto& row : commandButtonRows())
    {
        const auto place = panel::commandButton (row.button);
        addButton (place.x, place.y, row.image, *row.imageSize, row.actionId, row.shiftActionId, row.helpText,
                   row.numFrames, row.isToggle, row.offStateId, row.onStateId);
    }
}

//==============================================================================
juce::URL AudioEditor::updatePageUrl()
{
    // Built on https with the configured host, then three query parameters: the page, the product
    // and the version text.
    return juce::URL (juce::String ("https://") + TOLVANE_UPDATE_HOST + "/web_app.py")
        .withParameter ("page_name", "update")
        .withParameter ("product", "tolvane")
        .withParameter ("version", versionText);
}

//==============================================================================
void AudioEditor::parameterIntChanged (int index, int step)
{
    switch (index)
    {
        // Steps 0 to 6 follow the Speed Type menu's items; any other step leaves enablement as it
        // was.
        case ParameterIndex::speedType:
            if (step >= 0 && step <= 2)             // the Beat types run in bars
            {
                setParameterControlsEnabled (ParameterIndex::speed, false);
                setParameterControlsEnabled (ParameterIndex::loopLength, true);
            }
            else if (step >= 3 && step <= 5)        // the Fixed types run in hertz
            {
                setParameterControlsEnabled (ParameterIndex::speed, true);
                setParameterControlsEnabled (ParameterIndex::loopLength, false);
            }
            else if (step == 6)                     // "Note" follows the played pitch
            {
                setParameterControlsEnabled (ParameterIndex::speed, false);
                setParameterControlsEnabled (ParameterIndex::loopLength, false);
            }
            break;

        case ParameterIndex::midiIn:
            // The host's MIDI has its channel already: only a device needs one.
            setParameterControlsEnabled (ParameterIndex::midiInChannel, step != 0);
            break;

        case ParameterIndex::midiInOctave:
        case ParameterIndex::midiInNote:
            // Reads both ports instead of using step, since a change to either one decides the
            // rule; the ports may already hold newer values, which the next delivery puts in step.
            setParameterControlsEnabled (ParameterIndex::midiInNote,
                                         noteMenuApplies (product.midiInOctavePort->stepIndex(),
                                                          product.midiInNotePort->stepIndex()));
            break;

        default:
            break;
    }
}

void AudioEditor::programChanged()
{
    // Skipped while the waveform editor has not been made yet.
    if (waveControl != nullptr)
        waveControl->programChanged();
}

void AudioEditor::respond (const Event& event)
{
    // The action is handled here first; then every event, this one included, goes on to the base.
    if (event.type == EventType::action && event.id == ActionId::showCurrentWave)
        showCurrentWave();

    StandardEditor::respond (event);
}

void AudioEditor::showCurrentWave()
{
    // Used Wave's step, 0 to 9, becomes a Visible Wave value of step / 10: step 3 (Wave 4) gives
    // 0.3 and the status "Show wave 4.".
    const int step = product.portAt (ParameterIndex::usedWave)->stepIndex();

    // Set even when it is shown already: the status says which wave plays.
    editParameter (ParameterIndex::visibleWave, (float) (step / 10.0));
    postStatus ("Show wave " + juce::String (step + 1) + ".");
}

} // namespace zb
