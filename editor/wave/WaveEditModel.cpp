#include "editor/wave/WaveEditModel.h"

#include "engine/events/EventIds.h"

namespace zb
{

WaveEditModel::WaveEditModel (WavePointTable& pointTable, WaveEditSink& editSink, EventPoster& eventPoster,
                              float low, float high, Scopes scopeData)
    : table (pointTable), poster (eventPoster), panLow (low), panHigh (high),
      writer (pointTable, editSink),
      intake (pointTable, writer),
      history (pointTable, writer, intake, eventPoster),
      transforms (pointTable, writer, eventPoster),
      view (pointTable, eventPoster, scopeData, [this] { requestRepaint(); })
{
}

void WaveEditModel::pointIntParameterChanged (int index, int value)
{
    const auto taken = intake.takeInt (index, value);

    if (taken.isPoint)
    {
        if (taken.stored && taken.wave == visibleWave)
            requestRepaint();

        return;
    }

    // "Visible Wave"; a step outside the ten waveforms shows the nearest.
    const int wave = juce::jlimit (0, numWaves - 1, value);

    if (wave != visibleWave)
    {
        visibleWave = wave;
        requestRepaint();
    }
}

void WaveEditModel::pointFloatParameterChanged (int index, float value)
{
    const auto taken = intake.takeFloat (index, value);

    if (taken.stored && taken.wave == visibleWave)
        requestRepaint();
}

void WaveEditModel::programChanged()
{
    intake.closeGuard();
    history.clearHistory();
}

void WaveEditModel::handleAction (int id)
{
    if (view.handle (id))
        return;

    // Read as the command starts: the frame and the command stay on it.
    const int wave = visibleWave;

    switch (id)
    {
        case ActionId::undo:            history.runUndo (wave); return;
        case ActionId::redo:            history.runRedo (wave); return;
        case ActionId::takeSnapshot:    history.runCopy (wave); return;
        case ActionId::recallSnapshot:  history.runPaste (wave); return;
        default:                        break;
    }

    if (WaveTransforms::handles (id))
        history.runFramed (wave, [this, id, wave] { transforms.apply (id, wave); });
}

} // namespace zb
