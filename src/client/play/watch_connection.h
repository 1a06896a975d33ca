#pragma once
// A server's watch stream, read into a scene: the connection comes back by
// itself like the play connection (an attempt a second while the stream is
// away, the reason shown), and each block is applied to the scene in one
// change as it arrives. The scene holds the server's match once the first
// block of a connection, its snapshot, is in: the stream is live then.
//
// A stream that breaks the format is dropped and says why in its status
// ("malformed stream, line 3: ..."). UI thread only; the scene's other
// readers take copies under its lock as usual.

#include "src/client/play/reconnecting_socket.h"
#include "src/watch/format/watch_reader.h"
#include "src/window/scene/scene_model.h"

#include <QObject>
#include <QString>

namespace tankduel {

class WatchConnection : public QObject {
    Q_OBJECT
public:
    // Starts the first attempt once the event loop runs. `scene` must outlive
    // the connection.
    WatchConnection(const QString& host, quint16 port, SceneModel& scene, QObject* parent = nullptr);

    // The snapshot of the present connection has arrived.
    bool isLive() const { return live_; }
    // "Watch stream: Connected to HOST:P", or why not.
    QString status() const { return connection_.status(); }
    ReconnectingSocket& connection() { return connection_; }
    const ReconnectingSocket& connection() const { return connection_; }

signals:
    void liveChanged(bool live);
    void statusChanged(const QString& status);
    // After each block is in the scene, with its values as received.
    void blockApplied(const tankduel::WatchBlock& block);

private:
    void take(const QByteArray& bytes);
    void setLive(bool live);

    SceneModel& scene_;
    ReconnectingSocket connection_;
    WatchReader reader_;
    bool live_ = false;
};

} // namespace tankduel
