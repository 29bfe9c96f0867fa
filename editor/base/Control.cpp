/*
 * Base control holding the editor's dispatcher and a help text: entering posts the text as info,
 * leaving posts an info end, and empty help posts neither.
 */
#include "editor/base/Control.h"

#include "editor/base/ControlEditor.h"
#include "engine/events/EventIds.h"

namespace zb
{

Control::Control (ControlEditor& editor, const juce::String& help)
    : helpText (help)
{
    dispatcher = editor.getDispatcher();
}

Control::~Control() = default;

void Control::mouseEnter (const juce::MouseEvent&)
{
    if (helpText.isNotEmpty())
        postString (StringId::info, helpText);
}

void Control::mouseExit (const juce::MouseEvent&)
{
    if (helpText.isNotEmpty())
        postString (StringId::infoEnd, {});
}

} // namespace zb
