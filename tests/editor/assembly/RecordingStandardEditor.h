#pragma once

#include "editor/assembly/StandardEditor.h"
#include "editor/base/RecordingEditor.h"

namespace zb::test
{

// A recording editor with the standard children: the background, the info
// box, the dialogs and (after completeEditor) the learn popup.
using RecordingStandardEditor = Recording<StandardEditor>;

} // namespace zb::test
