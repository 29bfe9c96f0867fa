#include "editor/controls/MenuControl.h"

#include "editor/controls/Menu.h"
#include "engine/events/EventIds.h"

namespace zb
{

MenuControl::MenuControl (ControlHost& editor, int index, const void* imageData, int imageSize,
                          int numFrames, const juce::String& help)
    : AudioControl (editor, index, help, false, true),
      menu (std::make_unique<Menu> (imageData, imageSize, numFrames))
{
    menu->addMouseListener (this, true);
    menu->addListener (this);
    setSize (menu->getWidth(), menu->getHeight());
    addAndMakeVisible (*menu);
}

MenuControl::~MenuControl()
{
    menu->removeListener (this);
    menu->removeMouseListener (this);
}

void MenuControl::setIntValue (int value)
{
    // The echo of a choice must not edit the parameter again.
    menu->setSelectedId (value + 1, juce::dontSendNotification);
}

bool MenuControl::isMenuControl() const
{
    return true;
}

void MenuControl::respond (const Event& event)
{
    if (event.id == ActionId::midiLearnOn)
    {
        // A menu that is disabled already (by the editor's rules or through
        // this control) is left as it is, and stays so afterwards.
        if (menu->isEnabled())
        {
            menu->setEnabled (false);
            disabledForLearning = true;
        }
    }
    else if (event.id == ActionId::midiLearnOff)
    {
        if (disabledForLearning)
        {
            menu->setEnabled (true);
            disabledForLearning = false;
        }
    }

    AudioControl::respond (event);
}

void MenuControl::comboBoxChanged (juce::ComboBox* box)
{
    const int k = box->getSelectedId();
    const int n = box->getNumItems();

    // Nothing chosen (the text cleared, no items): there is no step to send.
    if (k <= 0 || n <= 0)
        return;

    if (actionId != 0)
        postInt (actionId, k, 0);
    else
        editParameter ((float) (k - 1) / (float) n);
}

} // namespace zb
