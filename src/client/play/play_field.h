#pragma once
// The play window's picture of the match: the playing field and the score bar
// drawn by the server's own scene widgets, from the lines this client sent.
//
// It keeps a scene of its own and feeds it the way the server does: each line
// is read with the server's reading and applied with its rules, so the field
// shows what the server draws from these lines and the bar counts the hits
// the server counts from them (all of them on one keyboard; with one side,
// its own shells' hits as far as it can tell). The server's bar is the
// match: a caption in the message field's place says the count is this
// client's. A notice over the field asks for a click while the window does
// not have the keyboard.
//
// 367 by 480 logical pixels, the match window's design size, the bar at its
// design place. UI thread only.

#include "src/window/scene/scene_model.h"
#include "src/window/scene_view.h"

#include <QWidget>

#include <memory>
#include <string_view>

class QLabel;

namespace tankduel {

class PlayField : public QWidget {
public:
    explicit PlayField(QWidget* parent);
    ~PlayField() override;

    // Applies whole lines (each ended by LF, as formatReport writes them with
    // a full stop) to the scene; the picture follows within a frame.
    void showLines(std::string_view lines);
    // The count starts again from 0 (a new connection: the server may be new).
    void resetCount();
    void setFocusNotice(bool shown);

    const SceneModel& scene() const { return model_; }
    SceneView& view() { return *view_; }
    QString captionText() const;
    // Empty while the notice is hidden.
    QString noticeText() const;

private:
    SceneModel model_;
    QLabel* caption_;
    std::unique_ptr<SceneView> view_;
    QLabel* notice_;
};

} // namespace tankduel
