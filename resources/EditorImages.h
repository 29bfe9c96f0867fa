#pragma once

// The editor's pictures: PNG files in resources/images, drawn by tools/imagegen
// and compiled into tolvane_resources. Load one with
//     juce::ImageCache::getFromMemory (zb::images::NAME, zb::images::NAMESize)
// which decodes it once and shares the decoded image between its users.
// Strips hold equal frames stacked top to bottom, except the wave switch's,
// whose frames lie side by side.

namespace zb::images
{
    // 513x663, 1 frame: the editor background with the panel's fixed labels, section frames and the maker's logo.
    extern const unsigned char backgroundImage[];
    extern const int backgroundImageSize;

    // 513x663, 1 frame: the about overlay.
    extern const unsigned char aboutImage[];
    extern const int aboutImageSize;

    // 56x32, 1 frame: drawn over the logo while the pointer is over it.
    extern const unsigned char logoHighlightImage[];
    extern const int logoHighlightImageSize;

    // 36x4356, 121 frames of 36x36 stacked: the Speed knob, value 0 to 1.
    extern const unsigned char knobStripImage[];
    extern const int knobStripImageSize;

    // 36x4356, 121 frames of 36x36 stacked: the same knob disabled.
    extern const unsigned char knobDisabledStripImage[];
    extern const int knobDisabledStripImageSize;

    // 180x164, 10 frames of 18x164 side by side: frame n highlights number n + 1.
    extern const unsigned char waveSwitchImage[];
    extern const int waveSwitchImageSize;

    // 84x60, 4 frames of 84x15: normal, hover, disabled, disabled with hover.
    extern const unsigned char wideMenuImage[];
    extern const int wideMenuImageSize;

    // 35x60, 4 frames of 35x15: as wideMenuImage.
    extern const unsigned char narrowMenuImage[];
    extern const int narrowMenuImageSize;

    // 60x30, 2 frames of 60x15: normal, hover.
    extern const unsigned char waveMenuImage[];
    extern const int waveMenuImageSize;

    // 10x10, 1 frame: the tick of ticked popup-menu items.
    extern const unsigned char tickImage[];
    extern const int tickImageSize;

    // 17x48, 3 frames of 17x16: normal, hover, pressed.
    extern const unsigned char showWaveButtonImage[];
    extern const int showWaveButtonImageSize;

    // 18x54, 3 frames of 18x18: normal, hover, pressed.
    extern const unsigned char zoomButtonImage[];
    extern const int zoomButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char gridButtonImage[];
    extern const int gridButtonImageSize;

    // 18x72, 4 frames of 18x18: on, on with hover, off, off with hover.
    extern const unsigned char snapButtonImage[];
    extern const int snapButtonImageSize;

    // 18x72, 4 frames (toggle).
    extern const unsigned char inputMeterButtonImage[];
    extern const int inputMeterButtonImageSize;

    // 18x72, 4 frames (toggle).
    extern const unsigned char outputMeterButtonImage[];
    extern const int outputMeterButtonImageSize;

    // 18x72, 4 frames (toggle).
    extern const unsigned char freezeButtonImage[];
    extern const int freezeButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char switchButtonImage[];
    extern const int switchButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char narrowButtonImage[];
    extern const int narrowButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char widenButtonImage[];
    extern const int widenButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char moveRightButtonImage[];
    extern const int moveRightButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char moveLeftButtonImage[];
    extern const int moveLeftButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char moveEarlierButtonImage[];
    extern const int moveEarlierButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char moveLaterButtonImage[];
    extern const int moveLaterButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char flatButtonImage[];
    extern const int flatButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char sineButtonImage[];
    extern const int sineButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char triangleButtonImage[];
    extern const int triangleButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char randomButtonImage[];
    extern const int randomButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char undoButtonImage[];
    extern const int undoButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char redoButtonImage[];
    extern const int redoButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char takeSnapshotButtonImage[];
    extern const int takeSnapshotButtonImageSize;

    // 18x54, 3 frames.
    extern const unsigned char recallSnapshotButtonImage[];
    extern const int recallSnapshotButtonImageSize;

    // 17x17: marker of a smooth point (ring).
    extern const unsigned char pointType1Image[];
    extern const int pointType1ImageSize;

    // 17x17: marker of a point of type 2 (dot).
    extern const unsigned char pointType2Image[];
    extern const int pointType2ImageSize;

    // 17x17: marker of a sharp point (shaded ball).
    extern const unsigned char pointType3Image[];
    extern const int pointType3ImageSize;

    // 17x18: brackets over the point under the pointer (drawn with the waveform view's axes swapped).
    extern const unsigned char pointHoverImage[];
    extern const int pointHoverImageSize;

    // 17x18: brackets over the point being dragged (axes swapped as above).
    extern const unsigned char pointDragImage[];
    extern const int pointDragImageSize;

    // 11x22, 2 frames of 11x11: a small round cross.
    extern const unsigned char learnRemoveButtonImage[];
    extern const int learnRemoveButtonImageSize;

    // 1x1 RGB, used with 2 frames: a button with no visible area.
    extern const unsigned char okButtonImage[];
    extern const int okButtonImageSize;

    // 1x1 RGB, used with 2 frames: as okButtonImage.
    extern const unsigned char cancelButtonImage[];
    extern const int cancelButtonImageSize;

    // 73x40, 2 frames of 73x20: light, dark.
    extern const unsigned char yesButtonImage[];
    extern const int yesButtonImageSize;

    // 73x40, 2 frames of 73x20: light, dark.
    extern const unsigned char noButtonImage[];
    extern const int noButtonImageSize;
}
