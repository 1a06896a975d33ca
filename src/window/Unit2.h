#pragma once
// The match window: wires the scene, its painting and the listener together.
// It holds no socket or parsing code of its own.

#include "src/feed/tcp_server.h"
#include "src/window/scene/scene_model.h"

#include <QWidget>

#include <memory>

class QLineEdit;

namespace tankduel {
class SceneView;
}

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    // Runs FormDestroy before any element of the scene goes away.
    ~TForm2() override;

    // Start-up calls it once, right after the window is first shown and
    // before the event loop runs. Throws when listening cannot start.
    void FormShow(QObject* Sender);
    // Stops the listener and waits for every connection worker.
    void FormDestroy(QObject* Sender);
    // Runs on a connection worker, once per line of that connection.
    void TcpServer1Execute(tankduel::ConnectionContext& AContext);

    tankduel::SceneModel& scene() { return scene_; }
    tankduel::SceneView& view() { return *view_; }
    tankduel::TcpServer TcpServer1;

private:
    tankduel::SceneModel scene_;
    std::unique_ptr<tankduel::SceneView> view_;
};

// The one match window of the process; empty until start-up creates it.
extern TForm2* Form2;
